#include "zlevo/estimate.h"

#include "estimate/cmat1.h"
#include "estimate/reading_index.h"
#include "estimate/solve.h"

namespace zlevo {

namespace {

// The period table as the dense matrix the plain loops read: periods by
// series, 0.0 where a series has no reading.
CMat1 PeriodMatrix(const PeriodTable& table) {
  CMat1 X(table.nperiods + 1, table.nSeries() + 1);
  for (int v = 1; v <= table.nSeries(); ++v) {
    const std::size_t to = table.first[static_cast<std::size_t>(v)];
    for (std::size_t c = table.first[static_cast<std::size_t>(v) - 1]; c < to; ++c) {
      X(table.period[c], v) = table.value[c];
    }
  }
  return X;
}

}  // namespace

std::uint64_t RecursionPairs(const PeriodTable& table) {
  // Every cell of the table is a reading of the index the estimation builds.
  std::uint64_t pairs = 0;
  for (std::size_t v = 0; v + 1 < table.first.size(); ++v) {
    pairs += PairsOfSeries(table.first[v + 1] - table.first[v]);
  }
  return 2 * pairs;
}

Expected<Estimation> Estimate(const PeriodTable& table, const EstimateOptions& options) {
  if (options.dimensions != 1 && options.dimensions != 2) {
    return Error(Errc::kBadArgument, "The number of dimensions is 1 or 2, not " +
                                         std::to_string(options.dimensions) + ".");
  }
  if (table.nSeries() == 0) {
    return Error(Errc::kNothingToEstimate, "The period table holds no series to estimate from.");
  }
  Estimation result;
  result.nperiods = table.nperiods;
  result.smoothing = options.smoothing;
  result.series.resize(table.labels.size());
  for (std::size_t v = 0; v < table.labels.size(); ++v) result.series[v].label = table.labels[v];
  result.dimensions.resize(static_cast<std::size_t>(options.dimensions));

  SolveState state(table.nSeries(), table.nperiods, options);
  CMat1 L(4, table.nperiods + 1);
  if (options.kernels == Kernels::kFast) {
    ReadingIndex X(table);
    solve(state, X, L, result, options);
  } else {
    CMat1 X = PeriodMatrix(table);
    solve(state, X, L, result, options);
  }
  return result;
}

}  // namespace zlevo
