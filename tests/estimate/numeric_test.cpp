#include "estimate/numeric.h"

#include <gtest/gtest.h>

#include <cmath>

#include "matrices.h"

using namespace zlevo;

TEST(FStdev, IsThePopulationSpreadOfTheReadingsOnly) {
  // The classic 2, 4, 4, 4, 5, 5, 7, 9: mean 5, squared deviations 32,
  // divided by 8 (not 7): 4, so 2.
  const std::vector<double> readings = {2, 4, 4, 4, 5, 5, 7, 9};
  EXPECT_EQ(fStdev(readings), 2.0);
  // A column skips its cells without a reading: 10 and 20, mean 15, 5.
  const CMat1 m = PeriodMatrix({{10, 0, 20}, {0, 0, 0}});
  EXPECT_EQ(fStdev(m, 1, 3), 5.0);
  EXPECT_TRUE(std::isnan(fStdev(m, 2, 3)));
}

TEST(Regress, FitsLinesExactly) {
  struct Case {
    std::vector<float> x, y;
    float alpha, beta;
  };
  const Case cases[] = {
      {{0, 1, 2, 3}, {0, 2, 4, 6}, 0.0f, 2.0f},
      {{0, 0, 1, 2, 3}, {0, 1, 3, 5, 7}, 1.0f, 2.0f},
      {{0, 1, 2, 3, 4}, {0, 10, 8, 6, 4}, 12.0f, -2.0f},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<std::int64_t>(c.x.size()) - 1;
    const RegressResult line = Regress(c.x, c.y, n);
    EXPECT_FLOAT_EQ(line.beta, c.beta);
    EXPECT_NEAR(line.alpha, c.alpha, 1e-5);
  }
}

TEST(UnifRand, DiscardsOneNumberAndScalesTheNext) {
  // glibc's rand() after srand(1) begins 1804289383, 846930886, 1681692777,
  // 1714636915: the draws are the second and the fourth over 2^31 - 1.
  GlibcRand rng(1);
  EXPECT_DOUBLE_EQ(unifRand(rng), 0.39438292681909304);
  EXPECT_DOUBLE_EQ(unifRand(rng), 0.7984400334760733);
}
