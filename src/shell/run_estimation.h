// The end of a run, once the dialog has its answers: aggregation, the
// estimation with its report on the screen and in the log, the csv and the
// chart, all put in place together.
#pragma once

#include <ostream>

#include "shell/run_state.h"

// Aggregates the records of the window laid out in state.layout, estimates
// and writes the outputs beside the input. Returns the exit status.
int RunEstimation(const RunState& state, std::ostream& out);
