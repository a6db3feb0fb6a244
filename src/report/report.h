// The estimation report (log file and screen) and the output series.
#pragma once

#include <ostream>
#include <vector>

#include "estimate/cmat1.h"
#include "shell/run_state.h"

// The header, to the log and then the screen; written once, at dimension 1.
void WriteHeader(RunState& state, std::ostream& screen);
// The screen line of iteration i of the current dimension (outRec[i]).
void WriteIterationLine(const RunState& state, int i, std::ostream& screen);
// The end of dimension p: its history, and for the last dimension the
// loadings, the scale, the variance accounting and the csv.
void WriteFiles(RunState& state, int p, CMat1& L, std::ostream& screen);

// The same three with the log (and the csv) given as streams, so the report
// can be written anywhere. WriteFiles writes through these to outLog and
// outCsv and then closes outCsv.
void WriteHeaderTo(RunState& state, std::ostream& log, std::ostream& screen);
void WriteDimension(RunState& state, int p, CMat1& L, std::ostream& log, std::ostream& screen,
                    std::ostream& csv);
// The output series: a header line and one line per period.
void WriteSeries(RunState& state, CMat1& L, std::ostream& csv);

// Series numbers 1..nVar in the order of the loadings table: by the key
// varCases * R(1, v) (single precision), largest first, series order among
// equal keys.
std::vector<int> LoadingsOrder(const RunState& state);
