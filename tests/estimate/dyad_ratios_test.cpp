/*
 * Tests DyadRatios, which fills one latent row of L, FORWARD or BACKWARD, from the period matrix.
 * The forward row starts at 100 in period 1, and each later period averages weighted ratios from
 * earlier periods that share a series. Optional smoothing then picks the constants alpha and
 * alphaF.
 */
#include "estimate/dyad_ratios.h"

#include <gtest/gtest.h>

#include "estimate/latent_rows.h"
#include "matrices.h"

using namespace zlevo;

namespace {

struct Constants {
  double alpha = -1.0, alphaF = -1.0;
};

// Runs one direction over every period and series of X, with a new GlibcRand and both constants
// preset to −1 so a test can tell they were written.
Constants Direction(const CMat1& X, CMat1& L, const std::vector<double>& w,
              const std::vector<float>& cSign, int fb, bool smoothing) {
  Constants r;
  GlibcRand rng;
  DyadRatios(X, L, w, cSign, fb, X.rows() - 1, X.cols() - 1, smoothing, r.alpha, r.alphaF, rng);
  return r;
}

}  // namespace

TEST(DyadRatios, OneSeriesTwoPeriodsChainsItsRatio) {
  struct Case {
    double x1, x2, w;
    float sign;
    double expected;
  };
  // 80 / 50 · 100 = 160. With one series the weight multiplies both the sum and its total, so it
  // cancels. A contrary series takes the ratio upside down: 100 / 50 · 100 = 200.
  const Case cases[] = {
      {50, 80, 1.0, 1.0f, 160.0},
      {50, 80, 0.25, 1.0f, 160.0},  // the weight cancels
      {100, 50, 1.0, -1.0f, 200.0},  // a contrary series inverts: 50 against 100 gives 2
  };
  for (const Case& c : cases) {
    const CMat1 X = PeriodMatrix({{c.x1, c.x2}});
    CMat1 L(4, 3);
    const Constants r = Direction(X, L, {0, c.w}, {0, c.sign}, FORWARD, false);
    EXPECT_EQ(L(FORWARD, 1), 100.0);
    EXPECT_DOUBLE_EQ(L(FORWARD, 2), c.expected);
    // Without smoothing both constants come back as 1.
    EXPECT_EQ(r.alpha, 1.0);
    EXPECT_EQ(r.alphaF, 1.0);
  }
}

TEST(DyadRatios, AveragesWeightedRatiosOverReferencePeriods) {
  // Period 2 from period 1: (1 * 1.1 * 100 + 0.25 * 0.8 * 100) / 1.25 = 104.
  // Period 3: from 1, series 1 alone, 121; from 2, 1.1 * 104 = 114.4; each
  // reference counts once: (121 + 114.4) / 2.
  const CMat1 X = PeriodMatrix({{100, 110, 121}, {100, 80, 0}});
  CMat1 L(4, 4);
  Direction(X, L, {0, 1.0, 0.25}, {0, 1, 1}, FORWARD, false);
  EXPECT_DOUBLE_EQ(L(FORWARD, 2), 104.0);
  EXPECT_DOUBLE_EQ(L(FORWARD, 3), (121.0 + 114.4) / 2);
}

TEST(DyadRatios, WeightSumIsSinglePrecision) {
  const CMat1 X = PeriodMatrix({{100, 110}});
  CMat1 L(4, 3);
  Direction(X, L, {0, 0.1}, {0, 1}, FORWARD, false);
  const double sum = (0.1 * (110.0 / 100.0)) * 100.0;
  // The weight total is summed in float, so only dividing by 0.1f reproduces the kernel's bits
  // exactly.
  EXPECT_EQ(L(FORWARD, 2), sum / static_cast<double>(0.1f));
  EXPECT_NE(L(FORWARD, 2), sum / 0.1);
}

TEST(DyadRatios, PeriodSharingNoSeriesCarriesTheNeighbourOver) {
  // Series 1 reads in periods 1 and 2, series 2 only in period 3.
  const CMat1 X = PeriodMatrix({{50, 100, 0}, {0, 0, 70}});
  CMat1 L(4, 4);
  Direction(X, L, {0, 1, 1}, {0, 1, 1}, FORWARD, false);
  EXPECT_DOUBLE_EQ(L(FORWARD, 2), 200.0);
  EXPECT_DOUBLE_EQ(L(FORWARD, 3), 200.0);  // period 2's estimate

  L(FORWARD, 3) = 300.0;  // the backward anchor
  // The backward row starts from the forward row's last period and walks down toward period 1,
  // copying across the period that shares no series.
  Direction(X, L, {0, 1, 1}, {0, 1, 1}, BACKWARD, false);
  EXPECT_DOUBLE_EQ(L(BACKWARD, 3), 300.0);
  EXPECT_DOUBLE_EQ(L(BACKWARD, 2), 300.0);  // period 3's estimate
  EXPECT_DOUBLE_EQ(L(BACKWARD, 1), 150.0);  // 50 / 100 of period 2
}

TEST(DyadRatios, SmoothingKeepsPeriodOneAndAnchorsBackwardOnTheSmoothedForward) {
  const CMat1 X = PeriodMatrix({{100, 104, 101, 107, 103, 110, 106, 112, 109, 115, 111, 118}});
  CMat1 raw(4, 13), L(4, 13);
  Direction(X, raw, {0, 1}, {0, 1}, FORWARD, false);
  const Constants fwd = Direction(X, L, {0, 1}, {0, 1}, FORWARD, true);
  EXPECT_EQ(L(FORWARD, 1), 100.0);
  EXPECT_GE(fwd.alphaF, 0.5);
  EXPECT_LT(fwd.alphaF, 1.0);
  EXPECT_EQ(fwd.alpha, fwd.alphaF);
  EXPECT_NE(L(FORWARD, 12), raw(FORWARD, 12));
  // S(k) = c * L(k) + (1 - c) * S(k - 1), running forward.
  const double c = fwd.alphaF;
  EXPECT_EQ(L(FORWARD, 2), c * raw(FORWARD, 2) + (1.0 - c) * 100.0);

  Constants bwd = fwd;
  GlibcRand rng;
  // Unsmoothed, the backward row's last period is copied from the smoothed forward row.
  DyadRatios(X, L, {0, 1}, {0, 1}, BACKWARD, 12, 1, false, bwd.alpha, bwd.alphaF, rng);
  EXPECT_EQ(L(BACKWARD, 12), L(FORWARD, 12));

  bwd = fwd;
  DyadRatios(X, L, {0, 1}, {0, 1}, BACKWARD, 12, 1, true, bwd.alpha, bwd.alphaF, rng);
  EXPECT_EQ(bwd.alphaF, fwd.alphaF);  // the backward call keeps the forward constant
  EXPECT_GE(bwd.alpha, 0.5);
  EXPECT_LE(bwd.alpha, 1.0);
}
