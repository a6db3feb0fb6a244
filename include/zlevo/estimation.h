// What an estimation gives: the Mood of each dimension, the series' loadings
// and descriptives, the iteration history, the scale of the Mood and the
// variance accounting, as the report prints them.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zlevo {

// One iteration of a dimension, as the report records it.
struct IterRecord {
  int iterNo = 0;
  double convergence = 0.0;  // the convergence measure, rounded to single precision
  float crit = 0.0f;         // the tolerance after the iteration
  float reliability = 0.0f;  // the correlation of the forward and backward estimates
  float alphaFwd = 0.0f;     // the smoothing constants of the two directions (1: none)
  float alphaBwd = 0.0f;
};

struct SeriesResult {
  std::string label;
  int cases = 0;  // periods with a reading
  // The series' correlation with the Mood of each dimension; 0 for a
  // dimension not estimated or not converged.
  std::array<float, 2> loading{};
  double mean = 0.0;   // of the readings, rounded to single precision
  double stdev = 0.0;  // of the readings (divisor n)
};

// A dimension's eigenvalue estimate against the most it could be, the
// maximum of the first dimension for both, so the explained shares of the
// dimensions add up to at most 1.
struct VarianceAccounting {
  double eigenvalue = 0.0;
  double maximum = 0.0;
  double explained = 0.0;  // eigenvalue / maximum
};

struct DimensionResult {
  // The Mood of each period, indexed by period number (entry 0 unused). A
  // dimension that converged has it on the scale of the series (mean
  // Estimation::wtmean, standard deviation Estimation::wtstd); one that did
  // not keeps the recursion's scale.
  std::vector<double> mood;
  std::vector<IterRecord> history;
  bool converged = false;
  VarianceAccounting variance;
};

struct Estimation {
  int nperiods = 0;
  bool smoothing = true;
  std::vector<SeriesResult> series;  // in the order of the period table
  // One per dimension asked for. While the estimation runs, those after
  // the one just done are still empty.
  std::vector<DimensionResult> dimensions;
  // The scale of the Mood: the validity-weighted mean of the series' means
  // and of their standard deviations (the first dimension's, for both).
  double wtmean = 0.0;
  double wtstd = 0.0;
};

}  // namespace zlevo
