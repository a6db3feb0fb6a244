/*
 * Computes bootstrap bands for each dimension of a full estimation. Bootstrap checks the options
 * and builds a read-only Job, and RunAll spreads the replicates over worker threads. Each
 * replicate either resamples series from the period table or redraws the readings inside the
 * window and aggregates them again. It then re-estimates and aligns every converged dimension's
 * Mood to the full sample's scale. BandOfDimension tallies the outcomes and turns the used
 * replicates' values for each period into bounds and standard errors.
 */
#include "zlevo/bootstrap.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#include "bootstrap/period_band.h"
#include "bootstrap/resample.h"
#include "calendar/calendar.h"
#include "zlevo/aggregate.h"

namespace zlevo {

namespace {

enum class Outcome : unsigned char { kUsed, kNotConverged, kNotFinite, kNoSeries };

// One replicate's dimensions: whether each counts and, when it does, its
// Mood on the full-sample scale.
struct Replicate {
  std::vector<Outcome> outcome;
  std::vector<std::vector<double>> mood;
};

// What every replicate reads and none changes.
struct Job {
  // These are references: the layout, table and full estimation must outlive RunAll, which joins
  // every worker before it returns.
  const PeriodLayout& layout;
  const PeriodTable& table;
  const Estimation& full;
  EstimateOptions estimate;
  Resample scheme;
  std::uint64_t seed;
  std::vector<Reading> window;  // the readings inside the window, for kReadings
};

bool InWindow(const Reading& r, const PeriodLayout& layout) {
  const std::int64_t day = MDY2serial(r.year, r.month, r.day);
  return day >= layout.minDate && day <= layout.maxDate;
}

// Replicate r; `scratch` is the worker's copy of the window's readings,
// whose values it redraws.
Replicate RunReplicate(const Job& job, int r, std::vector<Reading>& scratch) {
  const std::size_t dims = job.full.dimensions.size();
  Replicate rep;
  // Every dimension starts as kNoSeries, so the early returns below count the replicate as such
  // for all dimensions.
  rep.outcome.assign(dims, Outcome::kNoSeries);
  rep.mood.resize(dims);

  // The draws and smoothing seeds come from the run's seed and the replicate number alone, not
  // from the worker that takes the replicate.
  const ReplicateSeeds seeds = SeedsOf(job.seed, static_cast<std::uint64_t>(r));
  Xoshiro256 rng(seeds.draws);
  PeriodTable drawn;
  if (job.scheme == Resample::kSeries) {
    drawn = ResampleSeries(job.table, rng);
  } else {
    // The worker's scratch copy is reused across its replicates instead of copying the window each
    // time.
    RedrawReadings(job.window, scratch, rng);
    drawn = Aggregate(scratch, job.layout);
  }
  if (drawn.nSeries() == 0) return rep;

  EstimateOptions options = job.estimate;
  options.seed = seeds.smoothing;
  const Expected<Estimation> e = Estimate(drawn, options);
  if (!e) return rep;
  for (std::size_t p = 0; p < dims; ++p) {
    const DimensionResult& d = e->dimensions[p];
    if (!d.converged) {
      rep.outcome[p] = Outcome::kNotConverged;
      continue;
    }
    // AlignMood may flip the replicate's Mood and rescales it to the full sample's mean and
    // spread, so replicates that differ only in sign or scale agree.
    std::vector<double> aligned = AlignMood(d.mood, job.full.dimensions[p].mood);
    // Index 0 is skipped, since periods start at 1.
    const bool finite = std::all_of(aligned.begin() + 1, aligned.end(),
                                    [](double x) { return std::isfinite(x); });
    rep.outcome[p] = finite ? Outcome::kUsed : Outcome::kNotFinite;
    if (finite) rep.mood[p] = std::move(aligned);
  }
  return rep;
}

// How often the calling thread looks at the progress. Waking it for every
// replicate would take a core's time from the workers when replicates are
// short (a tenth of a millisecond on the example).
constexpr std::chrono::milliseconds kProgressEvery{50};

// Runs every replicate on `threads` workers, each taking the next one not
// yet taken; results land by replicate number. The calling thread tells the
// progress. A worker's failure (memory) ends the others and is thrown here.
std::vector<Replicate> RunAll(const Job& job, int replicates, int threads,
                              const std::function<void(int, int)>& onProgress) {
  // Results are sized up front, and each index is written by exactly one worker.
  std::vector<Replicate> results(static_cast<std::size_t>(replicates));
  std::atomic<int> next{0}, done{0};
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::condition_variable ended;
  int running = threads;
  std::exception_ptr failure;

  auto work = [&] {
    try {
      std::vector<Reading> scratch = job.window;
      // next++ hands out replicate numbers atomically; a worker quits when they run out or another
      // worker has failed.
      for (int r = next++; r < replicates && !stop; r = next++) {
        results[static_cast<std::size_t>(r)] = RunReplicate(job, r, scratch);
        ++done;
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex);
      // Only the first failure is kept; setting stop lets the other workers finish their current
      // replicate and quit.
      if (!failure) failure = std::current_exception();
      stop = true;
    }
    const std::lock_guard<std::mutex> lock(mutex);
    // running changes under the mutex, so the waiting predicate cannot miss the last worker's end.
    --running;
    ended.notify_one();
  };

  std::vector<std::thread> pool;
  pool.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) pool.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    int told = 0;
    for (bool last = false; !last;) {
      // Wakes when the last worker ends or every 50 ms, and makes one more pass to report the
      // final count before leaving.
      last = ended.wait_for(lock, kProgressEvery, [&running] { return running == 0; });
      const int now = done;
      // The callback runs with the lock released, so a slow callback does not hold up workers that
      // are ending; it is called only when the count has moved.
      if (now != told && onProgress) {
        lock.unlock();
        onProgress(now, replicates);
        lock.lock();
      }
      told = now;
    }
  }
  for (std::thread& t : pool) t.join();
  // Rethrown only after every thread is joined.
  if (failure) std::rethrow_exception(failure);
  return results;
}

DimensionBand BandOfDimension(const std::vector<Replicate>& results, std::size_t p, int nperiods,
                              double level) {
  DimensionBand band;
  for (const Replicate& rep : results) {
    switch (rep.outcome[p]) {
      case Outcome::kUsed: ++band.used; break;
      case Outcome::kNotConverged: ++band.leftOut.notConverged; break;
      case Outcome::kNotFinite: ++band.leftOut.notFinite; break;
      case Outcome::kNoSeries: ++band.leftOut.noSeries; break;
    }
  }
  const auto size = static_cast<std::size_t>(nperiods) + 1;
  band.lower.assign(size, 0.0);
  band.upper.assign(size, 0.0);
  band.stdError.assign(size, 0.0);
  std::vector<double> values;
  double widths = 0.0;
  for (std::size_t t = 1; t < size; ++t) {
    values.clear();
    for (const Replicate& rep : results) {
      if (rep.outcome[p] == Outcome::kUsed) values.push_back(rep.mood[p][t]);
    }
    const PeriodBand b = BandOf(values, level);
    band.lower[t] = b.lower;
    band.upper[t] = b.upper;
    band.stdError[t] = b.stdError;
    widths += b.upper - b.lower;
  }
  // Mean band width over periods 1 to nperiods.
  band.meanWidth = widths / static_cast<double>(nperiods);
  return band;
}

std::string Number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", x);
  return text;
}

}  // namespace

// With 1000 replicates, 50 left out gives 1000, which is not above 1000; 51 gives 1020, which is.
bool Bands::tooManyLeftOut(std::size_t p) const {
  // More than 5%: 20 times the left out above the replicates.
  return 20LL * dimensions[p].leftOut.total() > static_cast<long long>(replicates);
}

Error CheckResamplable(std::span<const Reading> readings, const PeriodLayout& layout) {
  for (const Reading& r : readings) {
    // Only readings inside the window are checked. A NaN value fails both comparisons and is
    // refused.
    if (!InWindow(r, layout) || (r.value >= 0.0f && r.value <= 100.0f)) continue;
    return Error(Errc::kBadArgument,
                 "Series " + r.varname + " reads " + Number(r.value) + " on " +
                     std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
                     std::to_string(r.year) +
                     ", which is no percentage (0 to 100): its readings cannot be redrawn from "
                     "their cases.");
  }
  return Error();
}

Expected<Bands> Bootstrap(std::span<const Reading> readings, const PeriodLayout& layout,
                          const PeriodTable& table, const Estimation& full,
                          const EstimateOptions& estimate, const BootstrapOptions& options) {
  // One replicate is refused; 0 is allowed and yields bands with no dimensions.
  if (options.replicates < 0 || options.replicates == 1) {
    return Error(Errc::kBadArgument, "The number of replicates is 0 (none) or at least 2, not " +
                                         std::to_string(options.replicates) + ".");
  }
  // Negated so that a NaN level is refused.
  if (!(options.level >= 50.0 && options.level <= 99.9)) {
    return Error(Errc::kBadArgument,
                 "The level of the band is 50 to 99.9 percent, not " + Number(options.level) + ".");
  }
  if (options.threads < 0) {
    return Error(Errc::kBadArgument, "The number of threads is 0 (one per core) or more, not " +
                                         std::to_string(options.threads) + ".");
  }
  Job job{layout, table, full, estimate, options.scheme, options.seed, {}};
  if (options.scheme == Resample::kReadings) {
    if (Error e = CheckResamplable(readings, layout)) return e;
    for (const Reading& r : readings) {
      if (InWindow(r, layout)) job.window.push_back(r);
    }
  }
  // The replicates run on other threads: the caller's observers stay out.
  job.estimate.onIteration = nullptr;
  job.estimate.onDimension = nullptr;
  job.estimate.onRecursion = nullptr;
  job.estimate.threads = 1;  // the replicates themselves run side by side
  // Each replicate estimates as many dimensions as the full run, so the index p in RunReplicate
  // matches full.dimensions.
  job.estimate.dimensions = static_cast<int>(full.dimensions.size());

  Bands bands;
  bands.replicates = options.replicates;
  bands.scheme = options.scheme;
  bands.level = options.level;
  bands.seed = options.seed;
  if (options.replicates == 0) return bands;

  int threads = options.threads;
  // hardware_concurrency may report 0, hence at least one worker.
  if (threads == 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Never more workers than replicates.
  threads = std::min(threads, options.replicates);
  const std::vector<Replicate> results =
      RunAll(job, options.replicates, threads, options.onProgress);
  for (std::size_t p = 0; p < full.dimensions.size(); ++p) {
    bands.dimensions.push_back(BandOfDimension(results, p, full.nperiods, options.level));
  }
  return bands;
}

}  // namespace zlevo
