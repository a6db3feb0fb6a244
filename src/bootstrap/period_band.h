// The band of one period from the aligned replicates' values there.
#pragma once

#include <span>
#include <vector>

namespace zlevo {

// The p-quantile (0 <= p <= 1) of ascending values by linear interpolation
// between order statistics: with h = (N - 1) p, x[floor h] + (h - floor h)
// (x[floor h + 1] - x[floor h]) (0-based). NaN for no values.
double Quantile(std::span<const double> sorted, double p);

struct PeriodBand {
  double lower = 0.0;
  double upper = 0.0;
  double stdError = 0.0;  // standard deviation, divisor N - 1; NaN below 2 values
};

// The central `level` percent of the values (the quantiles (1 - level/100)/2
// and (1 + level/100)/2) and their standard deviation, summed in the order
// given.
PeriodBand BandOf(std::vector<double> values, double level);

}  // namespace zlevo
