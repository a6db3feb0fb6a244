// The Pearson correlation as the estimation computes it, for every pair of
// sequences it correlates: the two means first, then the sums of squared
// and crossed deviations, all in double and in the order the pairs come.
#pragma once

#include <cmath>

namespace zlevo {

// forEachPair(f) calls f(x, y) for every pair, in the same order each time;
// it is called twice.
template <typename ForEachPair>
double Pearson(ForEachPair forEachPair) {
  int n = 0;
  double sumX = 0.0, sumY = 0.0;
  forEachPair([&](double x, double y) {
    ++n;
    sumX += x;
    sumY += y;
  });
  const double meanX = sumX / n;
  const double meanY = sumY / n;
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  forEachPair([&](double x, double y) {
    const double dx = x - meanX;
    const double dy = y - meanY;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  });
  return sxy / std::sqrt(sxx * syy);
}

}  // namespace zlevo
