// The choice of the exponential smoothing constant for one row of the latent
// matrix: a bracketed Newton-like search over 0.5..1 with random draws when a
// step leaves the bracket.
#pragma once

#include <array>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"

namespace zlevo {

// A search that has not ended after this many cycles stops with its best
// trial; the stop tests alone do not guarantee an end on every row.
inline constexpr long kMaxSmoothCycles = 1000000;

// The squared one-step prediction error of smoothing row `row` with the
// constant a, over periods 3..nperiods, in single precision.
float SmoothError(const CMat1& L, int row, int nperiods, float a);

struct SmoothSearch {
  double alpha = 1.0;  // the chosen constant, one of the trial constants
  long cycles = 0;     // cycles run; 0 when no search could run
  // The three trials the search ended with, ascending by constant, and
  // their errors.
  std::array<float, 3> trials{};
  std::array<float, 3> errors{};
};

// The search itself, stopping after at most maxCycles cycles; its random
// draws come from rng.
SmoothSearch eSmoothSearch(const CMat1& L, int row, int nperiods, long maxCycles, GlibcRand& rng);

// The smoothing constant for row `row` of L over periods 1..nperiods; 1.0
// (no smoothing) when the row holds a value that the search cannot measure.
double eSmooth(const CMat1& L, int row, int nperiods, GlibcRand& rng);

}  // namespace zlevo
