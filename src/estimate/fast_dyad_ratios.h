// The dyad-ratio recursion over the readings instead of every cell.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"
#include "estimate/reading_index.h"

namespace zlevo {

class WeightSumTable;

// Whether both directions of an iteration keep the forward direction's weight
// sums for the backward one (same bits either way).
enum class KeepWeightSums { kWhenItPays, kAlways, kNever };

// Which code computes the terms: the wide one (AVX-512, eight readings at a
// time) where the processor has it, else the one of four at a time (AVX2),
// else the scalar one. All give the same bits; the choice is for tests and
// benchmarks.
enum class RecursionPath { kAuto, kScalar, kFour, kWide };

// Whether this processor runs the wide path, and the path of four.
bool WideRecursionAvailable();
bool FourRecursionAvailable();

struct RecursionOptions {
  RecursionPath path = RecursionPath::kAuto;  // kWide needs AVX-512, kFour AVX2
  // 2: every other period on a second thread. Worth it when a direction
  // visits many pairs (the second thread starts anew for each direction).
  int threads = 1;
  // When given, told the pairs visited so far about every hundredth of
  // X.PairsPerDirection(), for the progress of long runs; over both
  // directions in DyadRatiosBothWays, the forward ones first.
  const std::function<void(std::uint64_t pairs)>* onPairs = nullptr;
  // For DyadRatiosBothWays; by default on one thread where
  // WeightSumTable::Pays.
  KeepWeightSums keepWeightSums = KeepWeightSums::kWhenItPays;
};

// The same row as DyadRatios on the period matrix that X indexes, bit for
// bit whatever the options, at a cost that follows the pairs of readings of
// each series plus a small term in periods squared. Periods 1..X.nperiods(),
// series 1..X.nVar(); the other arguments as for DyadRatios.
void DyadRatios(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                const std::vector<float>& cSign, int fb, bool smoothing, double& alpha,
                double& alphaF, GlibcRand& rng, const RecursionOptions& options = {});

// Row FORWARD and then row BACKWARD, bit for bit as DyadRatios on each, the
// forward direction's weight sums kept in `table` for the backward one as
// options.keepWeightSums says. `table` only lends its memory from one call
// to the next.
void DyadRatiosBothWays(const ReadingIndex& X, CMat1& L, const std::vector<double>& w,
                        const std::vector<float>& cSign, bool smoothing, double& alpha,
                        double& alphaF, GlibcRand& rng, WeightSumTable& table,
                        const RecursionOptions& options = {});

}  // namespace zlevo
