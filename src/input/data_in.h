// The input dispatcher and the whitespace text reader.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "shell/run_state.h"

// Reads the file named `fileName` (a Stata file when its extension is "dta",
// else a whitespace text file) into the record table and orders it.
// Returns 0, or 99 when reading failed. `in` answers the Stata column dialog.
int DataIn(RunState& state, const std::string& fileName, std::istream& in, std::ostream& out);
