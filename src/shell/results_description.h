// What the results document says about a run beyond its estimations, taken
// from the run state.
#pragma once

#include "shell/run_state.h"
#include "zlevo/results.h"

// The program, the command line, the input and its digest, the records
// read, skipped and selected, the column of each role and the options.
// Fails when the input cannot be read again for its digest.
zlevo::Expected<zlevo::RunDescription> DescribeRun(const RunState& state);
