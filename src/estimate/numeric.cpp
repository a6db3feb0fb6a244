/*
 * Small numeric helpers of the estimation: a population standard deviation over a span or over a
 * matrix column's nonzero cells, a single-precision least-squares line, and a uniform draw that
 * takes two numbers from the generator.
 */
#include "estimate/numeric.h"

namespace zlevo {

double fStdev(std::span<const double> readings) {
  int n = 0;
  double sum = 0.0;
  for (const double x : readings) {
    ++n;
    sum += x;
  }
  // With no readings n stays 0 and 0.0 / 0 gives NaN, which then passes through the square root.
  const double mean = sum / n;
  double squares = 0.0;
  for (const double x : readings) {
    const double d = x - mean;
    squares += d * d;
  }
  return std::sqrt(squares / n);
}

double fStdev(const CMat1& m, int col, int nperiods) {
  std::vector<double> readings;
  for (int t = 1; t <= nperiods; ++t) {
    if (m(t, col) != 0.0) readings.push_back(m(t, col));
  }
  return fStdev(readings);
}

RegressResult Regress(std::vector<float> x, std::vector<float> y, std::int64_t n) {
  float sx = 0.0f, sy = 0.0f, sxx = 0.0f, syy = 0.0f, sxy = 0.0f, c = 0.0f;
  // The points start at index 1, and the count c is kept as a float like the sums, so every step
  // rounds in single precision.
  for (std::int64_t i = 1; i <= n; ++i) {
    const float xi = x[static_cast<std::size_t>(i)];
    const float yi = y[static_cast<std::size_t>(i)];
    sx += xi;
    sy += yi;
    sxx += xi * xi;
    syy += yi * yi;
    sxy += xi * yi;
    c += 1.0f;
  }
  const float mx = sx / c;
  const float my = sy / c;
  const float ssx = sxx - sx * sx / c;
  const float ssy = syy - sy * sy / c;
  const float sdx = single::sqrt(ssx / c);
  const float sdy = single::sqrt(ssy / c);
  const float spxy = sxy - sx * sy / c;
  const float r = spxy / single::sqrt(ssx * ssy);
  RegressResult line;
  line.beta = r * sdy / sdx;
  line.alpha = my - line.beta * mx;
  return line;
}

double unifRand(GlibcRand& rng) {
  // Each draw advances the generator by two numbers, so the sequence of draws depends on this
  // discard.
  rng();
  return rng() / 2147483647.0;
}

}  // namespace zlevo
