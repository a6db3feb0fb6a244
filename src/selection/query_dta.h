// The second reading of a Stata file that collects the condition columns.
#pragma once

#include <ostream>
#include <string>

#include "shell/run_state.h"

// Re-reads the file and fills qHold with the values of the numeric columns
// named by condVar[1..count], one row per column in ascending column order,
// entry i of a row being the column's value in case i of the file; a Stata
// missing value becomes NaN. qRow[c] tells the row of column c (0: none). Sets nVar, nCol, colLabel, lPointer[1..N], N and
// nRecords to the file's columns and case count. Prints nothing of the
// header; failures are told on `out`. Returns 0, or 99 when the file cannot
// be opened ("Unable to open file") or read ("Unable to read <name>: ...").
int QueryDta(RunState& state, const std::string& fileName, int count, std::ostream& out);
// The same, telling failures on standard output.
int QueryDta(RunState& state, const std::string& fileName, int count);
