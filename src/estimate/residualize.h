// Takes out of every reading what the first dimension's Mood explains,
// before the second dimension is estimated.
#pragma once

#include <vector>

#include "estimate/cmat1.h"
#include "estimate/numeric.h"
#include "estimate/reading_index.h"

namespace zlevo {

// Fits one line over all positive readings of X (series 1..nVar, periods
// 1..nperiods), each turned by cSign to run with the Mood, against the Mood
// of its period (row AVERAGE of L), and replaces every such reading by its
// residual turned back to the series' direction and moved to 100. Cells of
// 0.0 (no reading) and below stay as they are. Returns the fitted line.
RegressResult Residualize(const CMat1& L, CMat1& X, const std::vector<float>& cSign, int nVar,
                          int nperiods);

// The same over the readings of an index, bit for bit; a residual of
// exactly 0.0 leaves the index.
RegressResult Residualize(const CMat1& L, ReadingIndex& X, const std::vector<float>& cSign);

}  // namespace zlevo
