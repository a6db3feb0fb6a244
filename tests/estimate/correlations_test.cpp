/*
 * Tests the two correlation kernels. isCorr correlates each series of a period matrix with the
 * AVERAGE latent row, over only the periods where that series reads, and stores a correlation and
 * a sign per series. fbCor correlates the FORWARD and BACKWARD rows over a window of periods.
 */
#include "estimate/correlations.h"

#include <gtest/gtest.h>

#include <cmath>

#include "estimate/latent_rows.h"
#include "matrices.h"

using namespace zlevo;

TEST(IsCorr, CorrelatesEachSeriesWithTheMoodOverItsOwnReadings) {
  struct Case {
    const char* what;
    std::vector<double> series;
    double r;  // NaN: expect NaN
    float sign;
  };
  const std::vector<double> mood = {1, 2, 100, 3};
  const double nan = std::nan("");
  const Case cases[] = {
      // Period 3 has no reading, so the Mood's 100 there counts neither in
      // its mean nor in its spread.
      {"rises with the Mood", {10, 20, 0, 30}, 1.0, 1.0f},
      {"falls as the Mood rises", {30, 20, 0, 10}, -1.0, -1.0f},
      {"uncorrelated", {10, 8, 0, 10}, 0.0, 1.0f},
      {"two readings, equal Mood", {0, 0, 5, 0}, nan, 1.0f},
  };
  std::vector<std::vector<double>> columns;
  for (const Case& c : cases) columns.push_back(c.series);
  const CMat1 X = PeriodMatrix(columns);
  CMat1 L = LatentRow(AVERAGE, mood);
  // Slots start at 7 and −1 so every series slot must be overwritten; slot 0 stays unused since
  // series count from 1, and the call covers periods 1 to 4 and four series.
  std::vector<double> corr(5, 7.0);
  std::vector<float> cSign(5, -1.0f);
  isCorr(X, L, corr, cSign, 1, 4, 4);
  for (int v = 1; v <= 4; ++v) {
    const Case& c = cases[v - 1];
    if (std::isnan(c.r)) {
      EXPECT_TRUE(std::isnan(corr[v])) << c.what;
    } else {
      EXPECT_NEAR(corr[v], c.r, 1e-12) << c.what;
    }
    // The sign is −1 only in the falling case; a zero or NaN correlation leaves it +1.
    EXPECT_EQ(cSign[v], c.sign) << c.what;
  }
}

TEST(FbCor, CorrelatesForwardAndBackwardOverTheWindow) {
  struct Case {
    std::vector<double> fwd, bwd;
    int begin, end;
    double r;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {2, 4, 6, 8}, 1, 4, 1.0},
      {{1, 2, 3, 4}, {8, 6, 4, 2}, 1, 4, -1.0},
      {{1, 2, 3, 100}, {2, 4, 6, 1}, 1, 3, 1.0},  // period 4 lies outside
      {{9, 1, 2, 3}, {1, 2, 4, 6}, 2, 4, 1.0},    // so does period 1
  };
  for (const Case& c : cases) {
    // Four rows by five columns; row 0 and period 0 go unused.
    CMat1 L(4, 5);
    for (int t = 1; t <= 4; ++t) {
      L(FORWARD, t) = c.fwd[t - 1];
      L(BACKWARD, t) = c.bwd[t - 1];
    }
    EXPECT_NEAR(fbCor(L, c.begin, c.end), c.r, 1e-12);
  }
}
