// Each kernel against its plain-loop oracle, timed side by side in one
// run: the counters give both times, their ratio, and the fast kernel's
// cost per visited pair of readings. A kernel that leaves other bits than
// its oracle fails the benchmark.
#include <benchmark/benchmark.h>

#include <bit>
#include <ctime>
#include <cmath>
#include <cstdint>

#include "bench_inputs.h"
#include "estimate/correlations.h"
#include "estimate/dyad_ratios.h"
#include "estimate/fast_dyad_ratios.h"
#include "estimate/reading_index.h"
#include "estimate/latent_rows.h"
#include "estimate/residualize.h"
#include "estimate/weight_sum_table.h"

using namespace zlevo;

namespace {

// The thread's processor time: other work on a shared machine stretches the
// wall clock of both kernels alike, but not by the same amount.
struct Clock {
  static double now() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  }
};

double Seconds(double from, double to) { return to - from; }

bool SameBits(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

void Report(benchmark::State& state, double plain, double fast) {
  const auto n = static_cast<double>(state.iterations());
  state.counters["plain_ms"] = plain / n * 1e3;
  state.counters["fast_ms"] = fast / n * 1e3;
  state.counters["speedup"] = plain / fast;
}

// Both directions of one iteration, without smoothing (its search costs
// the same either way), by the scalar or the wide (AVX-512) path, as an
// estimation runs them (the forward weight sums kept where that pays).
// The plain loop takes some thirty times as long: each of its runs is
// followed by several of the fast one, run once before the first, so that
// the fast figure is a mean of many runs, not of the two or three that fit
// in the benchmark's time.
void Recursion(benchmark::State& state, char which, RecursionPath path) {
  constexpr int kFastRuns = 8;
  if ((path == RecursionPath::kWide && !WideRecursionAvailable()) ||
      (path == RecursionPath::kFour && !FourRecursionAvailable())) {
    state.SkipWithError("this processor lacks the instructions of this path");
    return;
  }
  const BenchInput& in = GetBenchInput(which);
  const ReadingIndex index(in.X, in.nperiods, in.nVar);
  CMat1 plainL(4, in.nperiods + 1), fastL(4, in.nperiods + 1);
  double alpha = 0.0, alphaF = 0.0;
  GlibcRand rng;  // not drawn from: no smoothing
  WeightSumTable table;
  const auto runFast = [&] {
    DyadRatiosBothWays(index, fastL, in.w, in.cSign, false, alpha, alphaF, rng, table,
                       RecursionOptions{.path = path});
  };
  runFast();
  double plain = 0.0, fast = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const int fb : {FORWARD, BACKWARD}) {
      DyadRatios(in.X, plainL, in.w, in.cSign, fb, in.nperiods, in.nVar, false, alpha, alphaF,
                 rng);
    }
    const auto t1 = Clock::now();
    for (int run = 0; run < kFastRuns; ++run) runFast();
    const auto t2 = Clock::now();
    benchmark::DoNotOptimize(fastL(BACKWARD, 1));
    plain += Seconds(t0, t1);
    fast += Seconds(t1, t2) / kFastRuns;
  }
  for (const int fb : {FORWARD, BACKWARD}) {
    for (int t = 1; t <= in.nperiods; ++t) {
      if (!SameBits(plainL(fb, t), fastL(fb, t))) {
        state.SkipWithError("the fast recursion differs from the plain one");
        return;
      }
    }
  }
  Report(state, plain, fast);
  const auto n = static_cast<double>(state.iterations());
  state.counters["reading_pairs"] = in.readingPairs;
  state.counters["cell_pairs"] = in.cellPairs;
  state.counters["ns_per_pair"] = fast / n * 1e9 / (2.0 * in.readingPairs);
  state.counters["plain_ns_per_cell_pair"] = plain / n * 1e9 / (2.0 * in.cellPairs);
}

// One estimation's recursion on two threads against one, both by the
// chosen path, timed by the wall clock (the processor time of one thread
// would leave out the other's work); bits checked against each other.
void RecursionTwoThreads(benchmark::State& state, char which) {
  const BenchInput& in = GetBenchInput(which);
  const ReadingIndex index(in.X, in.nperiods, in.nVar);
  CMat1 oneL(4, in.nperiods + 1), twoL(4, in.nperiods + 1);
  double alpha = 0.0, alphaF = 0.0;
  GlibcRand rng;  // not drawn from: no smoothing
  WeightSumTable table;
  double one = 0.0, two = 0.0;
  const auto wall = [] {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
  };
  for (auto _ : state) {
    const double t0 = wall();
    DyadRatiosBothWays(index, oneL, in.w, in.cSign, false, alpha, alphaF, rng, table);
    const double t1 = wall();
    DyadRatiosBothWays(index, twoL, in.w, in.cSign, false, alpha, alphaF, rng, table,
                       RecursionOptions{.threads = 2});
    const double t2 = wall();
    one += t1 - t0;
    two += t2 - t1;
  }
  for (const int fb : {FORWARD, BACKWARD}) {
    for (int t = 1; t <= in.nperiods; ++t) {
      if (!SameBits(oneL(fb, t), twoL(fb, t))) {
        state.SkipWithError("two threads give other bits than one");
        return;
      }
    }
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["one_thread_ns_per_pair"] = one / n * 1e9 / (2.0 * in.readingPairs);
  state.counters["two_threads_ns_per_pair"] = two / n * 1e9 / (2.0 * in.readingPairs);
  state.counters["speedup"] = one / two;
}

void Correlations(benchmark::State& state, char which) {
  const BenchInput& in = GetBenchInput(which);
  const ReadingIndex index(in.X, in.nperiods, in.nVar);
  CMat1 L(4, in.nperiods + 1);
  for (int t = 1; t <= in.nperiods; ++t) L(AVERAGE, t) = 100.0 + std::sin(t * 0.01);
  const auto size = static_cast<std::size_t>(in.nVar) + 1;
  std::vector<double> plainCorr(size), fastCorr(size);
  std::vector<float> plainSign(size), fastSign(size);
  double plain = 0.0, fast = 0.0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    isCorr(in.X, L, plainCorr, plainSign, 1, in.nperiods, in.nVar);
    const auto t1 = Clock::now();
    isCorr(index, L, fastCorr, fastSign, 1, in.nperiods);
    const auto t2 = Clock::now();
    plain += Seconds(t0, t1);
    fast += Seconds(t1, t2);
  }
  for (std::size_t v = 1; v < size; ++v) {
    if (!SameBits(plainCorr[v], fastCorr[v])) {
      state.SkipWithError("the fast correlations differ from the plain ones");
      return;
    }
  }
  Report(state, plain, fast);
}

void Residuals(benchmark::State& state, char which) {
  const BenchInput& in = GetBenchInput(which);
  CMat1 L(4, in.nperiods + 1);
  for (int t = 1; t <= in.nperiods; ++t) L(AVERAGE, t) = 100.0 + std::sin(t * 0.01);
  double plain = 0.0, fast = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    CMat1 plainX = in.X;
    ReadingIndex index(in.X, in.nperiods, in.nVar);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    Residualize(L, plainX, in.cSign, in.nVar, in.nperiods);
    const auto t1 = Clock::now();
    Residualize(L, index, in.cSign);
    const auto t2 = Clock::now();
    plain += Seconds(t0, t1);
    fast += Seconds(t1, t2);
    state.PauseTiming();
    for (int v = 1; v <= in.nVar; ++v) {
      for (std::size_t s = index.first(v); s < index.end(v); ++s) {
        if (!SameBits(index.value(s), plainX(index.period(s), v))) {
          state.SkipWithError("the fast residuals differ from the plain ones");
          return;
        }
      }
    }
    state.ResumeTiming();
  }
  Report(state, plain, fast);
}

}  // namespace

BENCHMARK_CAPTURE(Recursion, a_monthly_scalar, 'a', RecursionPath::kScalar)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, a_monthly_four, 'a', RecursionPath::kFour)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, a_monthly_wide, 'a', RecursionPath::kWide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, b_daily_scalar, 'b', RecursionPath::kScalar)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, b_daily_four, 'b', RecursionPath::kFour)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, b_daily_wide, 'b', RecursionPath::kWide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecursionTwoThreads, a_monthly, 'a')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecursionTwoThreads, b_daily, 'b')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, c_yearly_scalar, 'c', RecursionPath::kScalar)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, c_yearly_four, 'c', RecursionPath::kFour)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Recursion, c_yearly_wide, 'c', RecursionPath::kWide)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Correlations, a_monthly, 'a')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Correlations, b_daily, 'b')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Correlations, c_yearly, 'c')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Residuals, a_monthly, 'a')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Residuals, b_daily, 'b')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Residuals, c_yearly, 'c')->Unit(benchmark::kMillisecond);
