// Deciding every case of a Stata file by a condition and keeping the records
// read from the selected cases.
#pragma once

#include <cstdint>

#include "selection/condition.h"
#include "shell/run_state.h"

// Decides cases 1..nRecords: comparison c compares the value of column
// condVar[c] in that case, qHold[qRow[column]][case], or 0 when the column
// is unknown or has no row. Moves the records whose caseNo is selected to
// slots 1..k in slot order, with their serial days in sngDate[1..k]; sets
// nVar to the series among them and nRecords and nRec to k; when k > 0,
// recounts the date range over them. Returns k.
std::int64_t KeepSelectedCases(RunState& state, const Condition& condition);
