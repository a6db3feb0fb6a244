// Case selection of a Stata file's records by a condition on its columns.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

#include "shell/run_state.h"

// Asks for a condition, keeps the records of the selected cases and recounts
// the series and the date range. Returns 0 to go on, or an exit status
// (kExitNoCasesSelected, kExitInputEnded) that ends the run. An empty
// condition selects nothing: qcall is cleared and every record stays.
int Query(RunState& state, std::istream& in, std::ostream& out);

// The second reading of the file that fills qHold and qRow for the columns
// condVar[1..count] (QueryDta in a run).
using ColumnScan = std::function<int(RunState& state, const std::string& fileName, int count)>;

// Query with the column scan supplied by the caller.
int Query(RunState& state, std::istream& in, std::ostream& out, const ColumnScan& scan);
