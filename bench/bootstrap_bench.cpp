// Whole bootstraps, wall clock, on one thread and on two: 1,000 replicates
// of the example (target: under 2 s) and 200 of input a (target: under
// 15 s), by series and by redrawn readings. Replicates are independent, so
// two threads should do at least 1.8 times the replicates a second of one.
//   build/bench/bench/zlevo_bench --benchmark_filter=Bootstrap
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_inputs.h"
#include "zlevo/zlevo.h"

namespace {

// What a bootstrap starts from: readings, their layout, the period table
// and the full-sample estimation.
struct BootInput {
  std::vector<zlevo::Reading> readings;
  zlevo::PeriodLayout layout;
  zlevo::PeriodTable table;
  zlevo::Estimation full;
};

void Finish(BootInput& in) {
  in.table = zlevo::Aggregate(in.readings, in.layout);
  in.full = *zlevo::Estimate(in.table, {});
}

// The example, annual over all its dates, as the program runs it.
const BootInput& Example() {
  static const BootInput made = [] {
    BootInput in;
    const std::string file = std::string(ZLEVO_SOURCE_DIR) + "/examples/poll.txt";
    zlevo::FileReadings read = *zlevo::ReadFile(file, 2024);
    in.readings = std::move(read.readings);
    in.layout = *zlevo::LayOutPeriods('a', 1, zlevo::DateOfSerialDay(read.earliest),
                                      zlevo::DateOfSerialDay(read.latest));
    Finish(in);
    return in;
  }();
  return made;
}

// Input a (300 series over 600 months) as readings: one in the middle of
// each month a series reads, on 1,000 cases.
const BootInput& InputA() {
  static const BootInput made = [] {
    const BenchInput& a = GetBenchInput('a');
    BootInput in;
    for (int v = 1; v <= a.nVar; ++v) {
      for (int t = 1; t <= a.nperiods; ++t) {
        if (a.X(t, v) == 0.0) continue;
        zlevo::Reading r;
        r.varname = std::to_string(v);
        r.value = static_cast<float>(a.X(t, v));
        r.ncases = 1000;
        r.year = 1970 + (t - 1) / 12;
        r.month = (t - 1) % 12 + 1;
        r.day = 15;
        in.readings.push_back(r);
      }
    }
    in.layout = *zlevo::LayOutPeriods('m', 1, {1970, 1, 1}, {2019, 12, 31});
    Finish(in);
    return in;
  }();
  return made;
}

void Bootstrap(benchmark::State& state, const BootInput& (*input)(), int replicates,
               zlevo::Resample scheme) {
  const BootInput& in = input();
  zlevo::BootstrapOptions options;
  options.replicates = replicates;
  options.scheme = scheme;
  options.threads = static_cast<int>(state.range(0));
  double used = 0.0;
  for (auto _ : state) {
    const zlevo::Expected<zlevo::Bands> bands =
        zlevo::Bootstrap(in.readings, in.layout, in.table, in.full, {}, options);
    if (!bands) {
      state.SkipWithError(bands.error().message.c_str());
      return;
    }
    used = bands->dimensions[0].used;
  }
  state.counters["replicates_per_second"] =
      benchmark::Counter(replicates, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["used"] = used;
}

}  // namespace

BENCHMARK_CAPTURE(Bootstrap, example_1000_series, Example, 1000, zlevo::Resample::kSeries)
    ->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bootstrap, example_1000_readings, Example, 1000, zlevo::Resample::kReadings)
    ->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Bootstrap, a_200_series, InputA, 200, zlevo::Resample::kSeries)
    ->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Bootstrap, a_200_readings, InputA, 200, zlevo::Resample::kReadings)
    ->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
