// The estimation driver: one or two dimensions, iterated to convergence.
#pragma once

#include <array>
#include <vector>

#include "estimate/cmat1.h"
#include "estimate/glibc_rand.h"
#include "estimate/reading_index.h"
#include "zlevo/estimate.h"
#include "zlevo/estimation.h"

namespace zlevo {

// At most this many iterations per dimension.
inline constexpr int kMaxIterations = 51;

// The working tables and scalars of one estimation, named as in the
// method's description. Per-series tables are indexed by series number
// 1..nVar (entry 0 unused).
struct SolveState {
  SolveState(int nVar, int nperiods, const EstimateOptions& options);

  int nVar = 0;
  int nperiods = 0;
  int beginper = 1, endper = 0;  // the periods estimated: all of them
  int npass = 1;
  bool smoothing = true;

  std::vector<double> av, varStd;  // the series' raw mean and spread
  std::vector<int> varCases;       // periods with a reading
  std::vector<double> valid;       // weights in the recursion
  std::vector<double> corr, oldr;  // correlations with the Mood, now and before
  std::vector<float> cSign;        // +1 with the Mood, -1 against it
  std::array<std::vector<float>, 3> R;  // loadings, R[dimension 1..2][series]

  std::vector<IterRecord> outRec;  // the dimension's iterations 1..nIter
  int nIter = 0;
  double alpha = 0.0, alphaF = 0.0;
  double wtmean = 0.0, wtstd = 1.0, vsum = 0.0;
  double evalue = 0.0, totalvar = 0.0;
  double tola = 0.001, holdtola = 0.001;
  double lastconv = 99.0;
  double converge = 0.0, conv = 0.0, fbCorr = 0.0;
  double moodMean = 0.0, sdMood = 0.0;
  bool converged = false;  // the dimension in hand ended with converge < tola
  // Kept between the dimensions for the variance accounting.
  double expprop = 0.0, tot1 = 0.0, erel = 0.0;

  GlibcRand rng;
};

// Estimates every dimension from the period matrix X (plain loops; X ends
// up holding the second dimension's residuals) or from the readings of an
// index (fast loops) into the latent matrix L and `result`, whose series
// labels and dimensions the caller has laid out. The options' observers
// hear of every iteration and dimension.
void solve(SolveState& state, CMat1& X, CMat1& L, Estimation& result,
           const EstimateOptions& options);
void solve(SolveState& state, ReadingIndex& X, CMat1& L, Estimation& result,
           const EstimateOptions& options);

// After the correlations of an iteration (corr), with readings[v] the
// readings of series v in the window: the convergence measure, the largest
// |corr - oldr| weighted by the series' share of periods, over the series
// with more than three readings; the new weights valid = corr^2 (and
// oldr = corr); the validity-weighted metric wtmean, wtstd with their weight
// sum vsum; and the variance accounting evalue, totalvar.
void SummarizeIteration(SolveState& state, const std::vector<int>& readings);

// The tolerance rule after an iteration: the tolerance doubles whenever the
// convergence measure grew since the previous iteration, and never shrinks;
// lastconv then takes the new measure.
void AdjustTolerance(double converge, double& lastconv, double& tola);

// The variance accounting of dimension p from its last iteration's evalue
// and totalvar: the first dimension against its own total, the second
// against what the first left unexplained, both as shares of the first
// dimension's total.
VarianceAccounting AccountVariance(SolveState& state, int p);

}  // namespace zlevo
