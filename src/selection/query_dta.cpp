// Placeholder until the selection scan lands.
#include "selection/query_dta.h"

int QueryDta(RunState&, const std::string&, int) { return 99; }
