// Small matrices for the estimation tests.
#pragma once

#include <vector>

#include "estimate/cmat1.h"

using zlevo::CMat1;

// A period matrix whose column v + 1 holds series[v] for periods 1..n
// (0.0 = no reading).
inline CMat1 PeriodMatrix(const std::vector<std::vector<double>>& series) {
  const int nperiods = static_cast<int>(series.front().size());
  const int nVar = static_cast<int>(series.size());
  CMat1 m(nperiods + 1, nVar + 1);
  for (int v = 1; v <= nVar; ++v) {
    for (int t = 1; t <= nperiods; ++t) m(t, v) = series[v - 1][t - 1];
  }
  return m;
}

// A latent matrix (rows 0..3) with `row` holding values for periods 1..n.
inline CMat1 LatentRow(int row, const std::vector<double>& values) {
  const int nperiods = static_cast<int>(values.size());
  CMat1 m(4, nperiods + 1);
  for (int t = 1; t <= nperiods; ++t) m(row, t) = values[t - 1];
  return m;
}
