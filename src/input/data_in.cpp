// Placeholder until the text reader lands.
#include "input/data_in.h"

int DataIn(RunState&, const std::string&, std::istream&, std::ostream&) { return 99; }
