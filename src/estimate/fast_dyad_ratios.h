// The dyad-ratio recursion over the readings instead of every cell.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"
#include "estimate/reading_index.h"

namespace zlevo {

// Which code computes the terms: the wide one (AVX-512, eight readings at a
// time) where the processor has it, or the scalar one. Both give the same
// bits; the choice is for tests and benchmarks.
enum class RecursionPath { kAuto, kScalar, kWide };

// Whether this processor runs the wide path.
bool WideRecursionAvailable();

// The same row as DyadRatios on the period matrix that X indexes, bit for
// bit, at a cost that follows the pairs of readings of each series plus a
// small term in periods squared. Periods 1..X.nperiods(), series
// 1..X.nVar(); the other arguments as for DyadRatios. `onPairs`, when
// given, is told the pairs visited so far about every hundredth of
// X.PairsPerDirection(), for the progress of long runs. `kWide` on a
// processor without AVX-512 is not allowed.
void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng, RecursionPath path = RecursionPath::kAuto,
                const std::function<void(std::uint64_t pairs)>* onPairs = nullptr);

}  // namespace zlevo
