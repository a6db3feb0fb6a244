// The dyad-ratio recursion over the readings instead of every cell.
#pragma once

#include <vector>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"
#include "estimate/reading_index.h"

namespace zlevo {

// The same row as DyadRatios on the period matrix that X indexes, bit for
// bit, at a cost that follows the pairs of readings of each series plus a
// small term in periods squared. Periods 1..X.nperiods(), series
// 1..X.nVar(); the other arguments as for DyadRatios.
void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng);

}  // namespace zlevo
