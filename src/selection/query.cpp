// Placeholder until the selection dialog lands.
#include "selection/query.h"

int Query(RunState&, std::istream&, std::ostream&) { return 0; }
