// Small numeric routines of the estimation: a standard deviation of the
// readings, a pooled straight-line regression, the uniform draw of the
// smoothing search, and single-precision square root and absolute value.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"

namespace zlevo {

// Population standard deviation (divisor n) of the readings, in the order
// given, in double precision. NaN for none.
double fStdev(std::span<const double> readings);

// The same over the nonzero cells of column `col` of m, rows 1..nperiods
// (zero means no reading).
double fStdev(const CMat1& m, int col, int nperiods);

// Intercept and slope of a fitted line y = alpha + beta * x.
struct RegressResult {
  float alpha = 0.0f;
  float beta = 0.0f;
};

// Least-squares line through the points (x[i], y[i]), i = 1..n (element 0 of
// each carries nothing), entirely in single precision. The slope goes through
// the correlation and the two standard deviations, which rounds differently
// from SPxy / SSx in float; the reports depend on that rounding.
RegressResult Regress(std::vector<float> x, std::vector<float> y, std::int64_t n);

// A uniform draw in 0..1 from the estimation's generator: one number is
// discarded, the next is divided by 2147483647.
double unifRand(GlibcRand& rng);

// Square root and absolute value that stay in single precision, so float
// formulas are not silently widened to double.
namespace single {
inline float sqrt(float x) { return std::sqrt(x); }
inline float abs(float x) { return std::fabs(x); }
}  // namespace single

}  // namespace zlevo
