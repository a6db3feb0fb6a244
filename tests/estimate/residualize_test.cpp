#include "estimate/residualize.h"

#include <gtest/gtest.h>

#include "estimate/latent_rows.h"
#include "matrices.h"

using namespace zlevo;

TEST(Residualize, ReplacesReadingsByResidualsInTheirOwnDirection) {
  // Moods 90, 100, 110. Series 1 lies on y = 50 + 0.5 x. Series 2 runs
  // against the Mood: mirrored, period 1 lies on the line and period 2 is 4
  // above it. Series 3 is 4 below the line in period 2. The off-line points
  // sit at the mean Mood and balance, so the pooled line stays y = 50 + 0.5 x
  // as long as the negative cell of series 3 is left out of the fit.
  CMat1 X = PeriodMatrix({{95, 100, 105}, {105, 96, 0}, {-5, 96, 105}});
  const CMat1 L = LatentRow(AVERAGE, {90, 100, 110});
  const RegressResult line = Residualize(L, X, {0, 1, -1, 1}, 3, 3);
  EXPECT_NEAR(line.alpha, 50.0f, 1e-3);
  EXPECT_NEAR(line.beta, 0.5f, 1e-5);

  const double expected[3][3] = {{100, 100, 100}, {100, 96, 0}, {-5, 96, 100}};
  for (int v = 1; v <= 3; ++v) {
    for (int t = 1; t <= 3; ++t) {
      EXPECT_NEAR(X(t, v), expected[v - 1][t - 1], 1e-3) << "series " << v << " period " << t;
    }
  }
  EXPECT_EQ(X(3, 2), 0.0);   // no reading stays no reading
  EXPECT_EQ(X(1, 3), -5.0);  // a negative reading is neither fitted nor changed
}
