// The input dispatcher and the whitespace text reader.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "shell/run_state.h"

// Reads the file named `fileName` (a Stata file when its extension is "dta",
// a csv file when it is "csv", else a whitespace text file) into the record
// table and orders it.
// Returns 0, 99 when reading failed or gave no record, or kExitInputEnded
// when standard input ended during the Stata column dialog. `in` answers
// that dialog.
int DataIn(RunState& state, const std::string& fileName, std::istream& in, std::ostream& out);
