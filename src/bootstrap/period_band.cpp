/*
 * Turns one period's replicate values into a band: BandOf takes their sample standard deviation in
 * the given order, then sorts its own copy and reads both bounds through Quantile.
 */
#include "bootstrap/period_band.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zlevo {

double Quantile(std::span<const double> sorted, double p) {
  if (sorted.empty()) return std::numeric_limits<double>::quiet_NaN();
  const double h = static_cast<double>(sorted.size() - 1) * p;
  const double below = std::floor(h);
  const auto j = static_cast<std::size_t>(below);
  // At p = 1, j is N - 1, so the last value returns without reading past the end.
  if (j + 1 >= sorted.size()) return sorted.back();
  return sorted[j] + (h - below) * (sorted[j + 1] - sorted[j]);
}

PeriodBand BandOf(std::vector<double> values, double level) {
  PeriodBand band;
  band.stdError = std::numeric_limits<double>::quiet_NaN();
  if (values.size() >= 2) {
    double sum = 0.0;
    for (double x : values) sum += x;
    const double mean = sum / static_cast<double>(values.size());
    double squares = 0.0;
    for (double x : values) squares += (x - mean) * (x - mean);
    band.stdError = std::sqrt(squares / static_cast<double>(values.size() - 1));
  }
  std::sort(values.begin(), values.end());
  const double share = level / 100.0;
  // With level 50 and 5 values, p is 0.25 and 0.75, so h is 1 and 3: the second and fourth
  // smallest values.
  band.lower = Quantile(values, (1.0 - share) / 2.0);
  band.upper = Quantile(values, (1.0 + share) / 2.0);
  return band;
}

}  // namespace zlevo
