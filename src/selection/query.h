// Case selection of a Stata or csv file's records by a condition on its
// columns.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "selection/condition.h"
#include "shell/run_state.h"

// Asks for a condition, keeps the records of the selected cases and recounts
// the series and the date range. Returns 0 to go on, or an exit status
// (kExitNoCasesSelected, kExitInputEnded) that ends the run. An empty
// condition selects nothing: qcall is cleared and every record stays. A
// condition given on the command line (state.script.condition) is taken
// without showing the screen or asking; one that cannot be parsed ends the
// run with kExitBadOption.
int Query(RunState& state, std::istream& in, std::ostream& out);

// Converts `text` into postfix order in rPolish and parses its comparisons.
// False, after saying why on `out`, when it cannot decide cases.
bool ParseCondition(const std::string& text, std::vector<std::string>& rPolish,
                    Condition& condition, std::ostream& out);

// The second reading of the file that fills qHold and qRow for the columns
// condVar[1..count] (QueryDta in a run).
using ColumnScan = std::function<int(RunState& state, const std::string& fileName, int count)>;

// Query with the column scan supplied by the caller.
int Query(RunState& state, std::istream& in, std::ostream& out, const ColumnScan& scan);
