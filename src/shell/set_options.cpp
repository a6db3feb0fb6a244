// Placeholder until the options dialog lands.
#include "shell/set_options.h"

int SetOptions(RunState&, std::istream&, std::ostream&) { return 0; }
