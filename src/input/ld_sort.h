// Orders the record table by series (in order of first appearance) and date.
#pragma once

#include "shell/run_state.h"

// Orders records 1..N in place and sets nVar to the number of distinct labels
// (compared byte for byte). Records of one series on one day keep their
// order; whole records move, case number included, while lPointer keeps
// mapping slot i to slot i. Afterwards labelNo[i] is record i's series number
// and sortCrit[i] its serial day.
void LDSort(RunState& state);
