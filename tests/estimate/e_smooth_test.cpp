#include "estimate/e_smooth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "matrices.h"

using namespace zlevo;

namespace {

// The trial the search must return: the smallest error, the first (in
// ascending constants) among equal errors.
float BestTrial(const SmoothSearch& r) {
  std::size_t best = 0;
  for (std::size_t i = 1; i < 3; ++i) {
    if (r.errors[i] < r.errors[best]) best = i;
  }
  return r.trials[best];
}

}  // namespace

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
  GlibcRand rng;
  const SmoothSearch r = eSmoothSearch(L, 1, 20, kMaxSmoothCycles, rng);
  EXPECT_GT(r.alpha, 0.999);
  EXPECT_LE(r.alpha, 1.0);
  EXPECT_EQ(r.alpha, BestTrial(r));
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
  GlibcRand rng;
  const SmoothSearch r = eSmoothSearch(L, 1, 12, kMaxSmoothCycles, rng);
  EXPECT_NEAR(r.alpha, bestA, 0.01);
  EXPECT_EQ(r.alpha, BestTrial(r));
  // The errors it reports are those of its trials.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(r.errors[i], SmoothError(L, 1, 12, r.trials[i]));
}

TEST(ESmooth, RowWithoutErrorEndsAfterTheProtectedCyclesOnItsSmallestTrial) {
  // Every constant fits a constant row (or one too short to score) without
  // error, so every candidate is drawn at random; such cycles cannot end the
  // search before cycle 51, and among equal errors the smallest constant wins.
  struct Case {
    const char* what;
    std::vector<double> row;
    long maxCycles;
    long cycles;  // 0: more than 50, below the limit
  };
  const Case cases[] = {
      {"constant row", std::vector<double>(10, 100.0), kMaxSmoothCycles, 0},
      {"two periods", {100.0, 120.0}, kMaxSmoothCycles, 0},
      {"stopped at the cycle limit", std::vector<double>(10, 100.0), 10, 10},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(c.row.size());
    const CMat1 L = LatentRow(1, c.row);
    GlibcRand rng;
    const SmoothSearch r = eSmoothSearch(L, 1, n, c.maxCycles, rng);
    if (c.cycles == 0) {
      EXPECT_GT(r.cycles, 50) << c.what;
      EXPECT_LT(r.cycles, kMaxSmoothCycles) << c.what;
    } else {
      EXPECT_EQ(r.cycles, c.cycles) << c.what;
    }
    EXPECT_EQ(r.errors, (std::array<float, 3>{0.0f, 0.0f, 0.0f})) << c.what;
    EXPECT_EQ(r.alpha, *std::min_element(r.trials.begin(), r.trials.end())) << c.what;
  }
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
    GlibcRand rng;
    const SmoothSearch r = eSmoothSearch(L, 2, 5, kMaxSmoothCycles, rng);
    EXPECT_EQ(r.alpha, 1.0);
    EXPECT_EQ(r.cycles, 0);
  }
}
