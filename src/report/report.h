// The estimation report (log file and screen) and the output series.
#pragma once

#include <ostream>

#include "estimate/cmat1.h"
#include "shell/run_state.h"

// The header, to the log and then the screen; written once, at dimension 1.
void WriteHeader(RunState& state, std::ostream& screen);
// The screen line of iteration i of the current dimension (outRec[i]).
void WriteIterationLine(const RunState& state, int i, std::ostream& screen);
// The end of dimension p: its history, and for the last dimension the
// loadings, the scale, the variance accounting and the csv.
void WriteFiles(RunState& state, int p, CMat1& L, std::ostream& screen);
