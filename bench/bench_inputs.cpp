/*
 * Builds the benchmark inputs from a seeded generator, so each letter always yields the same
 * matrix, and keeps each one in a cache for the life of the process. Make fills a 1-based
 * period-by-series matrix whose zero cells stand for periods without a reading. It also sets
 * per-series weights and signs and counts the pairs of readings. TableOf turns such a matrix into
 * the period table an estimation takes.
 */
#include "bench_inputs.h"
#include "splitmix.h"

#include <cmath>
#include <cstdint>
#include <map>

namespace {

// The read rate of a series lies in 5..30%; skew > 1 draws more series
// towards 30%. It tunes the pairs of readings to those of real runs.
BenchInput Make(const char* name, int nperiods, int nVar, double skew, std::uint64_t seed) {
  Random rng(seed);
  BenchInput in;
  in.name = name;
  in.nperiods = nperiods;
  in.nVar = nVar;
  // Indices run from 1, so row 0, column 0 and entry 0 of w and cSign are left unused.
  in.X = CMat1(nperiods + 1, nVar + 1);
  in.w.assign(static_cast<std::size_t>(nVar) + 1, 1.0);
  in.cSign.assign(static_cast<std::size_t>(nVar) + 1, 1.0f);

  std::vector<double> trend(static_cast<std::size_t>(nperiods) + 1, 0.0);
  double walk = 0.0;
  for (int t = 1; t <= nperiods; ++t) {
    // A slowly decaying random walk added to one full sine cycle over the periods, shared by every
    // series.
    walk = 0.98 * walk + (rng.Unit() - 0.5);
    trend[static_cast<std::size_t>(t)] = 8.0 * std::sin(6.2832 * t / nperiods) + 2.0 * walk;
  }

  for (int v = 1; v <= nVar; ++v) {
    // Example: with skew 3.3 and a draw of 0.5, the rate is 0.30 - 0.25 * 0.1, about 0.275.
    const double rate = 0.30 - 0.25 * std::pow(rng.Unit(), skew);
    const double level = 20.0 + 60.0 * rng.Unit();
    const double direction = rng.Unit() < 0.25 ? -1.0 : 1.0;
    int n = 0;
    for (int t = 1; t <= nperiods; ++t) {
      // Cells skipped here stay unread; TableOf drops zeros.
      if (rng.Unit() >= rate) continue;
      in.X(t, v) = level + direction * trend[static_cast<std::size_t>(t)] + 3.0 * rng.Unit();
      ++n;
    }
    // Aggregation keeps only series with two readings that differ.
    if (n < 2) {
      in.X(1, v) = level;
      in.X(nperiods, v) = level + 1.0;
      n = 2;
    }
    in.readings += n;
    // n readings give n(n-1)/2 pairs, e.g. 4 readings give 6.
    in.readingPairs += 0.5 * n * (n - 1);
    // The magnitude of r lies in [0.2, 1.0) and its sign follows the series' direction, so w is at
    // least 0.04.
    const double r = direction * (0.2 + 0.8 * rng.Unit());
    in.w[static_cast<std::size_t>(v)] = r * r;
    in.cSign[static_cast<std::size_t>(v)] = r < 0.0 ? -1.0f : 1.0f;
  }
  in.cellPairs = 0.5 * nperiods * (nperiods - 1.0) * nVar;
  return in;
}

}  // namespace

zlevo::PeriodTable TableOf(const BenchInput& in) {
  zlevo::PeriodTable table;
  table.nperiods = in.nperiods;
  for (int v = 1; v <= in.nVar; ++v) {
    table.labels.push_back("series");
    for (int t = 1; t <= in.nperiods; ++t) {
      if (in.X(t, v) == 0.0) continue;
      table.period.push_back(t);
      table.value.push_back(in.X(t, v));
    }
    // Each entry is the running count of readings, that is, where this series' readings end.
    table.first.push_back(table.period.size());
  }
  return table;
}

const BenchInput& GetBenchInput(char which) {
  // std::map never moves its entries, so returned references stay valid as more inputs are added.
  static std::map<char, BenchInput> made;
  auto it = made.find(which);
  if (it != made.end()) return it->second;
  BenchInput in;
  switch (which) {
    case 'a': in = Make("a: 300 series, 600 months", 600, 300, 3.3, 1); break;
    case 'b': in = Make("b: 80 series, 2922 days", 2922, 80, 1.4, 2); break;
    // Any letter other than 'a' or 'b' makes input c, cached under that letter.
    default: in = Make("c: 2000 series, 60 years", 60, 2000, 1.0, 3); break;
  }
  return made.emplace(which, std::move(in)).first->second;
}
