// The second reading of a Stata file that collects the condition columns.
#pragma once

#include <string>

#include "shell/run_state.h"

// Re-reads the file and fills qHold with the values of the numeric columns
// named by condVar[1..count], one row per column in column order. Sets
// lPointer[1..N], N and nRecords to the file's case count. Prints nothing on
// success. Returns 0, or 99 when the file cannot be opened or read.
int QueryDta(RunState& state, const std::string& fileName, int count);
