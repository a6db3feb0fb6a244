// Orders the record table by series (in order of first appearance) and date.
#pragma once

#include "shell/run_state.h"

// Orders records 1..N in place and sets nVar to the number of distinct labels.
void LDSort(RunState& state);
