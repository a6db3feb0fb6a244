// The choice of the exponential smoothing constant for one row of the latent
// matrix: a bracketed Newton-like search over 0.5..1 with random draws when a
// step leaves the bracket.
#pragma once

#include "estimate/cmat1.h"

// A search that has not ended after this many cycles stops with its best
// trial; the stop tests alone do not guarantee an end on every row.
inline constexpr long kMaxSmoothCycles = 1000000;

// The squared one-step prediction error of smoothing row `row` with the
// constant a, over periods 3..nperiods, in single precision.
float SmoothError(const CMat1& L, int row, int nperiods, float a);

struct SmoothSearch {
  double alpha = 1.0;  // the chosen constant, one of the trial constants
  long cycles = 0;     // cycles run; 0 when no search could run
};

// The search itself, stopping after at most maxCycles cycles.
SmoothSearch eSmoothSearch(const CMat1& L, int row, int nperiods, long maxCycles);

// The smoothing constant for row `row` of L over periods 1..nperiods; 1.0
// (no smoothing) when the row holds a value that the search cannot measure.
double eSmooth(const CMat1& L, int row, int nperiods);
