// Whole estimations with the fast kernels, as a run does them: one
// dimension, or two, with smoothing. The plain-loop estimation is timed too
// on the inputs where it finishes in reasonable time.
#include <benchmark/benchmark.h>

#include "bench_inputs.h"
#include "zlevo/estimate.h"

namespace {

void Solve(benchmark::State& state, char which, zlevo::Kernels kernels) {
  const zlevo::PeriodTable table = TableOf(GetBenchInput(which));
  zlevo::EstimateOptions options;
  options.dimensions = static_cast<int>(state.range(0));
  options.smoothing = true;
  options.kernels = kernels;
  std::size_t iterations = 0;
  bool converged = false;
  for (auto _ : state) {
    const zlevo::Expected<zlevo::Estimation> e = zlevo::Estimate(table, options);
    state.PauseTiming();
    if (!e.ok()) {
      state.SkipWithError(e.error().message.c_str());
      return;
    }
    iterations = e->dimensions.back().history.size();
    converged = e->dimensions.back().converged;
    state.ResumeTiming();
  }
  state.counters["last_dimension_iterations"] = static_cast<double>(iterations);
  state.counters["converged"] = converged ? 1 : 0;
}

}  // namespace

BENCHMARK_CAPTURE(Solve, a_monthly, 'a', zlevo::Kernels::kFast)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, b_daily, 'b', zlevo::Kernels::kFast)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, c_yearly, 'c', zlevo::Kernels::kFast)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, a_monthly_plain, 'a', zlevo::Kernels::kReference)
    ->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Solve, c_yearly_plain, 'c', zlevo::Kernels::kReference)
    ->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
