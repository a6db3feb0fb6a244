// Best-of timing of the recursion, for machines whose speed wanders: each
// round times both directions of one iteration by every path this processor
// has, on one and on two threads, in turn, and the least time each way took
// is kept, so that a slow spell costs every way alike. The benchmark's
// Recursion cases give means; this gives what the code can do.
//   build/bench/bench/zlevo_recursion_best_of [a|b|c] [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "estimate/fast_dyad_ratios.h"
#include "estimate/latent_rows.h"
#include "estimate/reading_index.h"
#include "estimate/weight_sum_table.h"

using namespace zlevo;

namespace {

struct Way {
  std::string name;
  RecursionOptions options;
  double best = 1e300;
};

}  // namespace

int main(int argc, char** argv) {
  const char which = argc > 1 ? argv[1][0] : 'a';
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  const BenchInput& in = GetBenchInput(which);
  const ReadingIndex index(in.X, in.nperiods, in.nVar);
  std::vector<Way> ways;
  for (const int threads : {1, 2}) {
    const std::string on = threads == 1 ? ", one thread" : ", two threads";
    for (const KeepWeightSums keep : {KeepWeightSums::kNever, KeepWeightSums::kAlways}) {
      const std::string named = on + (keep == KeepWeightSums::kAlways ? ", sums kept" : "");
      const auto add = [&](const char* name, RecursionPath path) {
        ways.push_back({name + named, {.path = path, .threads = threads, .keepWeightSums = keep}});
      };
      add("scalar", RecursionPath::kScalar);
      if (FourRecursionAvailable()) add("AVX2", RecursionPath::kFour);
      if (WideRecursionAvailable()) add("AVX-512", RecursionPath::kWide);
    }
  }
  WeightSumTable table;
  CMat1 L(4, in.nperiods + 1);
  double alpha = 0.0, alphaF = 0.0;
  GlibcRand rng;  // not drawn from: no smoothing
  for (int round = 0; round < rounds; ++round) {
    for (Way& way : ways) {
      const auto start = std::chrono::steady_clock::now();
      DyadRatiosBothWays(index, L, in.w, in.cSign, false, alpha, alphaF, rng, table, way.options);
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      way.best = std::min(way.best, took.count());
    }
  }
  std::printf("%s, best of %d rounds, ns per visited pair (an estimation %s the sums):\n",
              in.name.c_str(), rounds, WeightSumTable::Pays(index) ? "keeps" : "does not keep");
  for (const Way& way : ways) {
    std::printf("  %-36s %.3f\n", way.name.c_str(), way.best * 1e9 / (2.0 * in.readingPairs));
  }
}
