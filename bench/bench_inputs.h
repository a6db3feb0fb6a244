// Deterministic period matrices for the benchmarks, shaped like real runs:
//   a  300 series over 50 years monthly (600 periods)
//   b  80 series daily over 8 years (2,922 periods)
//   c  2,000 series yearly over 60 years
// Each series reads in 5 to 30% of its periods, a level plus a shared
// trend (a quarter of the series run against it) plus noise.
#pragma once

#include <string>
#include <vector>

#include "estimate/cmat1.h"
#include "zlevo/period_table.h"

using zlevo::CMat1;

struct BenchInput {
  std::string name;
  int nperiods = 0;
  int nVar = 0;
  CMat1 X{0, 0};
  // Weights and directions as a later iteration has them.
  std::vector<double> w;
  std::vector<float> cSign;
  // Pairs per direction: of readings of one series (what the fast
  // recursion visits), and of cells (what the plain loop visits).
  double readingPairs = 0.0;
  double cellPairs = 0.0;
  double readings = 0.0;
};

// The input as the period table an estimation takes.
zlevo::PeriodTable TableOf(const BenchInput& in);

// The input named 'a', 'b' or 'c', made once.
const BenchInput& GetBenchInput(char which);
