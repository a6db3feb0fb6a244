// Reads a Stata data file (binary-header and tagged layouts) into the
// record table.
#pragma once

#include <istream>
#include <ostream>

#include "shell/run_state.h"

// Reads the file named by state.inFileName. A record whose value or date is
// missing is left out; the kept records are 1..N, each with the case number
// it has in the file (caseNo), and sngDate holds the serial day of every case
// 1..(cases in the file), 0 for a case left out. Returns 0 when the records
// are in place, 1 when standard input ended during the column dialog (after
// saying so), 99 when the file cannot be opened or read (after saying why).
int ReadDta(RunState& state, std::istream& in, std::ostream& out);
