// Whole estimations with the fast kernels, as a run does them: one
// dimension, or two, with smoothing. The plain-loop estimation is timed too
// on the inputs where it finishes in reasonable time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ostream>

#include "bench_inputs.h"
#include "estimate/solve.h"

namespace {

void Solve(benchmark::State& state, char which, Kernels kernels) {
  const BenchInput& in = GetBenchInput(which);
  const int npass = static_cast<int>(state.range(0));
  std::ostream silent(nullptr);
  int iterations = 0;
  bool converged = false;
  for (auto _ : state) {
    state.PauseTiming();
    RunState s;
    s.nVar = in.nVar;
    s.nperiods = in.nperiods;
    s.beginper = 1;
    s.endper = in.nperiods;
    s.npass = npass;
    s.smoothing = true;
    s.vl.assign(static_cast<std::size_t>(in.nVar) + 1, "series");
    s.period.assign(static_cast<std::size_t>(in.nperiods) + 1, 2000);
    s.MorQ.assign(static_cast<std::size_t>(in.nperiods) + 1, 1);
    CMat1 X = in.X;
    CMat1 L(4, in.nperiods + 1);
    // The program never seeds the generator; every round starts the same.
    std::srand(1);
    state.ResumeTiming();
    solve(s, X, L, silent, kernels);
    state.PauseTiming();
    iterations = s.nIter;
    converged = s.converged;
    state.ResumeTiming();
  }
  state.counters["last_dimension_iterations"] = iterations;
  state.counters["converged"] = converged ? 1 : 0;
}

}  // namespace

BENCHMARK_CAPTURE(Solve, a_monthly, 'a', Kernels::kFast)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, b_daily, 'b', Kernels::kFast)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, c_yearly, 'c', Kernels::kFast)
    ->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Solve, a_monthly_plain, 'a', Kernels::kReference)
    ->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Solve, c_yearly_plain, 'c', Kernels::kReference)
    ->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
