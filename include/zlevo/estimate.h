// Estimating the Mood from a period table by dyad ratios.
#pragma once

#include <cstdint>
#include <functional>

#include "zlevo/error.h"
#include "zlevo/estimation.h"
#include "zlevo/period_table.h"

namespace zlevo {

// The loops that walk the readings only (fast), or the plain loops over
// every cell of the period matrix, which give the same bits and stay to
// check them.
enum class Kernels { kFast, kReference };

struct EstimateOptions {
  int dimensions = 1;      // 1 or 2
  bool smoothing = true;   // exponential smoothing of each direction
  unsigned int seed = 1;   // of the smoothing search's random draws (0 acts as 1)
  Kernels kernels = Kernels::kFast;
  // 2: a long recursion takes every other period on a second thread (fast
  // kernels; the same bits as on one).
  int threads = 1;

  // Told, on the estimating thread, of each iteration as it is done (the
  // dimension, 1 or 2, and its record) and of each dimension as it is done
  // (the result so far; its dimensions after this one are still empty).
  std::function<void(int dimension, const IterRecord& iteration)> onIteration;
  std::function<void(int dimension, const Estimation& sofar)> onDimension;
  // Told now and then during an iteration, on the estimating thread, the
  // share of its recursion done (0 to 1, about a hundred times an
  // iteration): for the progress of runs that take long. Fast kernels only.
  std::function<void(double share)> onRecursion;
};

// The pairs of readings one iteration of the recursion visits (both
// directions), which its time follows: about 1 to 2 ns each on a current
// processor. A front end warns before a run whose iterations take long.
std::uint64_t RecursionPairs(const PeriodTable& table);

// Estimates one Mood, or two, from the table. Fails with kBadArgument for a
// dimension count other than 1 or 2 and with kNothingToEstimate for a table
// without a series. Estimations share nothing: each draws from a random
// generator of its own, so the same table and options give the same bits
// every time, on any thread.
Expected<Estimation> Estimate(const PeriodTable& table, const EstimateOptions& options);

}  // namespace zlevo
