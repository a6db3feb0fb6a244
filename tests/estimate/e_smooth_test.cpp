#include "estimate/e_smooth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "matrices.h"

TEST(SmoothError, CountsPredictionsFromPeriodThreeOn) {
  // S(1) = 100; at a = 1 S(2) = 110, at a = 0.5 S(2) = 105; only period 3
  // is scored (130 - S(2))^2.
  const CMat1 L = LatentRow(2, {100, 110, 130});
  EXPECT_EQ(SmoothError(L, 2, 3, 1.0f), 400.0f);
  EXPECT_EQ(SmoothError(L, 2, 3, 0.5f), 625.0f);
  EXPECT_EQ(SmoothError(L, 2, 2, 0.5f), 0.0f);
}

TEST(ESmooth, SteadilyFallingErrorEndsNearOne) {
  std::vector<double> trend;
  for (int t = 1; t <= 20; ++t) trend.push_back(100.0 + 3.0 * t);
  const CMat1 L = LatentRow(1, trend);
  const SmoothSearch r = eSmoothSearch(L, 1, 20, kMaxSmoothCycles);
  EXPECT_GT(r.alpha, 0.999);
  EXPECT_LE(r.alpha, 1.0);
}

TEST(ESmooth, FindsAnInteriorMinimum) {
  const std::vector<double> row = {100, 104, 101, 107, 103, 110, 106, 112, 109, 115, 111, 118};
  const CMat1 L = LatentRow(1, row);
  float bestErr = std::numeric_limits<float>::max();
  double bestA = 0.0;
  for (int i = 0; i <= 500; ++i) {
    const float a = 0.5f + 0.001f * i;
    const float e = SmoothError(L, 1, 12, a);
    if (e < bestErr) {
      bestErr = e;
      bestA = a;
    }
  }
  ASSERT_GT(bestA, 0.52);  // the row really has its minimum inside the interval
  EXPECT_NEAR(eSmooth(L, 1, 12), bestA, 0.01);
}

TEST(ESmooth, ConstantRowEndsOnlyAfterTheProtectedRandomCycles) {
  // Every constant fits a constant row without error, so every candidate is
  // drawn at random; such cycles cannot end the search before cycle 51.
  const CMat1 L = LatentRow(1, std::vector<double>(10, 100.0));
  const SmoothSearch r = eSmoothSearch(L, 1, 10, kMaxSmoothCycles);
  EXPECT_GT(r.cycles, 50);
  EXPECT_LT(r.cycles, kMaxSmoothCycles);
  EXPECT_GE(r.alpha, 0.5);
  EXPECT_LE(r.alpha, 1.0);
}

TEST(ESmooth, StopsAtTheCycleLimitWithItsBestTrial) {
  const CMat1 L = LatentRow(1, std::vector<double>(10, 100.0));
  const SmoothSearch r = eSmoothSearch(L, 1, 10, 10);
  EXPECT_EQ(r.cycles, 10);
  EXPECT_GE(r.alpha, 0.5);
  EXPECT_LE(r.alpha, 1.0);
}

TEST(ESmooth, RowsItCannotMeasureAreLeftUnsmoothed) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<std::vector<double>> rows = {
      {100, 101, nan, 103, 104},
      {100, 101, 102, 103, -inf},
      {100, 1e40, 102, 103, 104},  // finite, but beyond single precision
      {100, 1e20, 102, 103, 104},  // its squared errors overflow single precision
  };
  for (const auto& row : rows) {
    const CMat1 L = LatentRow(2, row);
    const SmoothSearch r = eSmoothSearch(L, 2, 5, kMaxSmoothCycles);
    EXPECT_EQ(r.alpha, 1.0);
    EXPECT_EQ(r.cycles, 0);
  }
}
