// The estimation report, as the log file and the screen show it: a header
// before the estimation, a line per iteration on the screen, and a block at
// the end of every dimension. Each function writes to the stream it is
// given and leaves the stream's format as it found it.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"

namespace zlevo {

// The log and the screen differ in a few openings, headings and widths.
enum class ReportTo { kLog, kScreen };

// What the report says about a run beyond the estimation itself.
struct RunInfo {
  std::string inputName;                 // the input file, as the report names it
  std::optional<std::string> selection;  // the case selection's condition, when one was made
};

// The header: the input, the selection, the readings in the window, the
// periods, the number of series and the smoothing. Its last line stays
// open; the log's first dimension block ends it.
void WriteHeader(std::ostream& o, ReportTo to, const RunInfo& run, const PeriodLayout& layout,
                 const PeriodTable& table, bool smoothing);

// The screen's line of one iteration, after a heading when it is the
// dimension's first.
void WriteIterationLine(std::ostream& o, const IterRecord& iteration);

// The end of dimension p (1-based) of the estimation: on the log its
// iteration history; a warning when it did not converge; after the last
// dimension the loadings table and the scale of the Mood; then the
// dimension's variance accounting.
void WriteDimension(std::ostream& o, ReportTo to, const Estimation& estimation, int p);

// The order of the loadings table, as series numbers 1..n: by the key
// cases * loading on dimension 1 (in single precision), largest first,
// series order among equal keys; keys no comparison can rank (NaN) last.
std::vector<int> LoadingsOrder(const Estimation& estimation);

}  // namespace zlevo
