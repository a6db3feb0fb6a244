#include "estimate/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "estimate/numeric.h"
#include "matrices.h"

namespace {

// Four series driven by one latent trend over twelve periods: one with it,
// one against it, one with gaps and one with only three readings.
const std::vector<std::vector<double>> kSeries = {
    {100.5, 103.7, 110.2, 105.6, 116.4, 123.8, 120.3, 130.1, 133.9, 132.4, 140.2, 143.6},
    {150.2, 148.1, 145.3, 147.4, 141.9, 138.2, 140.4, 134.8, 133.3, 134.2, 129.6, 128.3},
    {51.0, 0, 54.2, 53.9, 0, 61.5, 60.8, 0, 66.1, 66.7, 0, 71.9},
    {0, 20.0, 0, 0, 0, 0, 27.0, 0, 0, 0, 0, 24.0},
};

struct Estimation {
  RunState state;
  CMat1 X = PeriodMatrix(kSeries);
  CMat1 L{4, 13};
  std::ostringstream out;

  explicit Estimation(int npass, bool smoothing = false) {
    state.nVar = 4;
    state.nperiods = 12;
    state.beginper = 1;
    state.endper = 12;
    state.npass = npass;
    state.smoothing = smoothing;
    state.vl = {"", "up", "down", "gaps", "few"};
    state.period.assign(13, 2000);
    state.MorQ.assign(13, 0);
  }

  void Run() { solve(state, X, L, out); }

  double MoodMean() const {
    double sum = 0.0;
    for (int t = 1; t <= 12; ++t) sum += L(AVERAGE, t);
    return sum / 12;
  }
  double MoodSd() const {
    const double mean = MoodMean();
    double sq = 0.0;
    for (int t = 1; t <= 12; ++t) sq += (L(AVERAGE, t) - mean) * (L(AVERAGE, t) - mean);
    return std::sqrt(sq / 12);
  }
};

}  // namespace

TEST(Solve, OneDimensionConvergesOntoTheSeriesMetric) {
  Estimation e(1);
  e.Run();
  RunState& s = e.state;

  ASSERT_TRUE(s.converged);
  ASSERT_GE(s.nIter, 1);
  ASSERT_LT(s.nIter, kMaxIterations);
  EXPECT_LT(s.converge, s.tola);
  for (int i = 1; i <= s.nIter; ++i) EXPECT_EQ(s.outRec[i].iterNo, i);
  for (int i = 1; i < s.nIter; ++i) EXPECT_GT(s.outRec[i].convergence, s.outRec[i].crit);
  EXPECT_EQ(s.outRec[s.nIter].alphaFwd, 1.0f);
  EXPECT_EQ(s.outRec[s.nIter].alphaBwd, 1.0f);

  // Descriptives of the raw readings, the mean rounded to single precision.
  for (int v = 1; v <= 4; ++v) {
    int n = 0;
    double sum = 0.0;
    for (double x : kSeries[v - 1]) {
      if (x != 0.0) {
        ++n;
        sum += x;
      }
    }
    EXPECT_EQ(s.varCases[v], n);
    EXPECT_EQ(s.av[v], static_cast<double>(static_cast<float>(sum / n)));
    EXPECT_DOUBLE_EQ(s.varStd[v], fStdev(PeriodMatrix(kSeries), v, 12));
    // Rescaled in place to mean 100, standard deviation 10.
    EXPECT_NEAR(fStdev(e.X, v, 12), 10.0, 1e-6);
  }

  EXPECT_EQ(s.cSign[2], -1.0f);
  EXPECT_GT(s.R[1][1], 0.95f);
  EXPECT_LT(s.R[1][2], -0.95f);
  for (int v = 1; v <= 4; ++v) {
    EXPECT_EQ(s.R[1][v], static_cast<float>(s.corr[v]));
    EXPECT_EQ(s.R[2][v], 0.0f);
  }

  EXPECT_NEAR(e.MoodMean(), s.wtmean, 1e-9 * s.wtmean);
  EXPECT_NEAR(e.MoodSd(), s.wtstd, 1e-9 * s.wtstd);
  for (int t = 1; t <= 12; ++t) EXPECT_EQ(e.L(0, t), 0.0);  // kept only for a second dimension
}

TEST(Solve, SecondDimensionKeepsTheFirstMoodAndItsScale) {
  Estimation first(1);
  first.Run();
  Estimation both(2);
  both.Run();

  for (int t = 1; t <= 12; ++t) EXPECT_EQ(both.L(0, t), first.L(AVERAGE, t));
  EXPECT_EQ(both.state.wtmean, first.state.wtmean);
  EXPECT_EQ(both.state.wtstd, first.state.wtstd);
  EXPECT_EQ(both.state.R[1], first.state.R[1]);
  EXPECT_GE(both.state.nIter, 1);
  // The readings are now residuals around 100; no reading appeared or vanished.
  for (int v = 1; v <= 4; ++v) {
    for (int t = 1; t <= 12; ++t) {
      EXPECT_EQ(both.X(t, v) == 0.0, kSeries[v - 1][t - 1] == 0.0);
      if (both.X(t, v) != 0.0) {
        EXPECT_NE(both.X(t, v), first.X(t, v));
      }
    }
  }
  if (both.state.converged) {
    EXPECT_NEAR(both.MoodMean(), first.state.wtmean, 1e-9 * first.state.wtmean);
  }
}

TEST(Solve, DimensionThatNeverConvergesStaysUnscaledAndUnloaded) {
  Estimation e(1);
  e.state.tola = -1.0;  // no convergence measure can fall below it
  e.Run();
  const RunState& s = e.state;
  EXPECT_FALSE(s.converged);
  EXPECT_EQ(s.nIter, kMaxIterations);
  EXPECT_EQ(s.outRec[kMaxIterations].iterNo, kMaxIterations);
  for (int v = 1; v <= 4; ++v) EXPECT_EQ(s.R[1][v], 0.0f);
  for (int t = 1; t <= 12; ++t) {
    EXPECT_EQ(e.L(AVERAGE, t), (e.L(FORWARD, t) + e.L(BACKWARD, t)) / 2.0);
  }
}

TEST(Solve, ConvergesWithSmoothing) {
  Estimation e(1, true);
  e.Run();
  const RunState& s = e.state;
  ASSERT_TRUE(s.converged);
  for (int i = 1; i <= s.nIter; ++i) {
    EXPECT_GE(s.outRec[i].alphaFwd, 0.5f);
    EXPECT_LE(s.outRec[i].alphaFwd, 1.0f);
    EXPECT_GE(s.outRec[i].alphaBwd, 0.5f);
    EXPECT_LE(s.outRec[i].alphaBwd, 1.0f);
  }
  EXPECT_NEAR(e.MoodMean(), s.wtmean, 1e-9 * s.wtmean);
  EXPECT_NEAR(e.MoodSd(), s.wtstd, 1e-9 * s.wtstd);
}
