// The case-selection dialog: the columns and the condition syntax on the
// screen, the condition asked for, and the records of the selected cases
// kept.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <vector>

#include "shell/run_state.h"
#include "zlevo/select.h"

// Asks for a condition, keeps the records of the selected cases and recounts
// the series and the date range. Returns 0 to go on, or an exit status that
// ends the run: kExitNoCasesSelected, kExitInputEnded, or kExitReadAbort
// when the file cannot be read again. An empty condition selects nothing:
// qcall is cleared and every record stays. A condition given on the command
// line (state.script.condition) is taken without showing the screen or
// asking; one that cannot be parsed or names no column of the file ends the
// run with kExitBadOption. In the dialog, either is told and the condition
// asked again.
int Query(RunState& state, std::istream& in, std::ostream& out);

// The second reading of the input file for the values of the named columns
// (zlevo::ReadCaseValues in a run).
using CaseScan = std::function<zlevo::Expected<zlevo::CaseValues>(const std::vector<int>& columns)>;

// Query with the scan supplied by the caller.
int Query(RunState& state, std::istream& in, std::ostream& out, const CaseScan& scan);
