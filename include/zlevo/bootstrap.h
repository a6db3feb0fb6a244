// Uncertainty bands for the Mood by the bootstrap: the estimation repeated
// on resampled data, each replicate put on the full-sample Mood's scale,
// and per period the central share of the replicates as the band.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "zlevo/error.h"
#include "zlevo/estimate.h"
#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"
#include "zlevo/reading.h"

namespace zlevo {

// How a replicate's data are drawn.
enum class Resample {
  // As many series as the full estimation kept, drawn with replacement from
  // them (a series drawn twice enters twice).
  kSeries,
  // Every reading inside the window redrawn from its sampling error: a value
  // v of 0..100 on n cases becomes 100 * Binomial(n, v / 100) / n (n = 1000
  // for a record without a case count); the readings are then aggregated
  // again as for the full sample.
  kReadings,
};

struct BootstrapOptions {
  int replicates = 0;  // 0 is no bootstrap; 1 is refused (no spread to measure)
  Resample scheme = Resample::kSeries;
  double level = 95.0;     // the band holds the central `level` percent, 50 to 99.9
  std::uint64_t seed = 1;  // of every replicate's random numbers
  int threads = 0;         // replicates estimated at once; 0: one per core

  // Told on the calling thread, a few times a second while replicates run,
  // how many are done of how many; the last call says all are done.
  std::function<void(int done, int total)> onProgress;
};

// Replicates of a dimension that do not count, by reason.
struct LeftOut {
  int notConverged = 0;  // the dimension did not converge
  int notFinite = 0;     // its Mood, put on the full-sample scale, is not finite everywhere
  int noSeries = 0;      // the redrawn readings left no series to estimate from
  int total() const { return notConverged + notFinite + noSeries; }
};

struct DimensionBand {
  // By period number (entry 0 unused), over the replicates used: the lower
  // and upper percentile and the standard deviation (divisor used - 1).
  std::vector<double> lower, upper, stdError;
  int used = 0;
  LeftOut leftOut;
  double meanWidth = 0.0;  // of upper - lower over the periods
};

struct Bands {
  // What was asked, for the report.
  int replicates = 0;
  Resample scheme = Resample::kSeries;
  double level = 95.0;
  std::uint64_t seed = 1;

  std::vector<DimensionBand> dimensions;  // as many as the full estimation has

  // More than 5% of the replicates were left out of dimension p (0-based):
  // its band rests on fewer replicates than were asked for, and on the
  // better behaved.
  bool tooManyLeftOut(std::size_t p) const;
};

// Why the readings inside the layout's window cannot be redrawn as
// percentages (Resample::kReadings): the first reading with a value outside
// 0..100 (or none at all), naming its series, value and date; no error when
// every one can.
Error CheckResamplable(std::span<const Reading> readings, const PeriodLayout& layout);

// Bands around the full-sample estimation `full`, made from `table` (what
// Aggregate made of `readings` in `layout`) with `estimate`'s dimensions,
// smoothing and kernels (its observers are not called). The readings are
// read only by Resample::kReadings.
//
// Replicate r (0-based) draws from random numbers of its own, derived from
// (options.seed, r) alone, and so does its estimation's smoothing search:
// results do not depend on the number of threads or on their timing. Before
// a replicate counts, each dimension is put on the full-sample Mood's scale
// (AlignMood). Fails with kBadArgument for a replicate count of 1 or below
// 0, a level outside 50..99.9, threads below 0, or readings that cannot be
// redrawn (CheckResamplable).
Expected<Bands> Bootstrap(std::span<const Reading> readings, const PeriodLayout& layout,
                          const PeriodTable& table, const Estimation& full,
                          const EstimateOptions& estimate, const BootstrapOptions& options);

// A replicate's Mood put on the scale of the full-sample Mood (both indexed
// by period, entry 0 unused): flipped (2 * mean - Mood) when it correlates
// negatively with the full-sample Mood, since the sign of a dimension is
// arbitrary; then moved and stretched linearly so that its mean and standard
// deviation over the periods are the full-sample Mood's.
std::vector<double> AlignMood(std::span<const double> replicate, std::span<const double> full);

}  // namespace zlevo
