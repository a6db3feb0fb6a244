// Placeholder until aggregation lands.
#include "aggregate/aggregate.h"

void Aggregate(RunState&, CMat1&, std::ostream&) {}
int findper(const RunState&, std::int64_t, int, int, int, int) { return 0; }
