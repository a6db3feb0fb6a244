// Small numeric routines of the estimation: a column standard deviation, a
// pooled straight-line regression, the uniform draw of the smoothing search,
// and single-precision square root and absolute value.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "estimate/cmat1.h"

// Population standard deviation of the nonzero cells of column `col` over
// rows 1..nperiods (zero means no reading). NaN when no cell is nonzero.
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

// A uniform draw in 0..1 from the C library generator, never seeded so that
// every run draws the same sequence: one value is discarded, the next is
// divided by 2147483647.
double unifRand();

// Square root and absolute value that stay in single precision, so float
// formulas are not silently widened to double.
namespace single {
inline float sqrt(float x) { return std::sqrt(x); }
inline float abs(float x) { return std::fabs(x); }
}  // namespace single
