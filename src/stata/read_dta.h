// Reads a Stata data file (binary-header and tagged layouts) into the
// record table.
#pragma once

#include <istream>
#include <ostream>

#include "shell/run_state.h"

// Reads the file named by state.inFileName. Returns 0 when the records are in
// place, 1 when standard input ended during the column dialog, 99 when the
// file cannot be opened or read.
int ReadDta(RunState& state, std::istream& in, std::ostream& out);
