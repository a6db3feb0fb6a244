// Adding a record read from a text or csv file to the record table.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/run_state.h"

// Appends the record as number N + 1, its scan slot pointing at it, and
// counts it; a case count of 0 is stored as 1000 (unknown). Returns N.
std::int64_t AppendRecord(RunState& state, std::string_view label, float value, std::int64_t count,
                          int year, int month, int day, std::int64_t caseNo);
