// Case selection of a Stata file's records by a condition on its columns.
#pragma once

#include <istream>
#include <ostream>

#include "shell/run_state.h"

// Asks for a condition, keeps the records of the selected cases and recounts
// the series and the date range. Returns 0 to go on, or an exit status
// (kExitNoCasesSelected, kExitInputEnded) that ends the run.
int Query(RunState& state, std::istream& in, std::ostream& out);
