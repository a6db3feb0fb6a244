// Placeholder until the estimation lands.
#include "estimate/solve.h"

void solve(RunState&, CMat1&, CMat1&, std::ostream&) {}
