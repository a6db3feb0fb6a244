// Placeholder until the reports land.
#include "report/report.h"

void WriteHeader(RunState&, std::ostream&) {}
void WriteIterationLine(const RunState&, int, std::ostream&) {}
void WriteFiles(RunState&, int, CMat1&, std::ostream&) {}
