// Placeholder until record ordering lands.
#include "input/ld_sort.h"

void LDSort(RunState&) {}
