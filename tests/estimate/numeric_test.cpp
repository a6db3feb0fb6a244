#include "estimate/numeric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "matrices.h"

TEST(FStdev, SkipsCellsWithoutReading) {
  const CMat1 m = PeriodMatrix({{10, 0, 20}, {0, 0, 0}});
  EXPECT_DOUBLE_EQ(fStdev(m, 1, 3), 5.0);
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

TEST(UnifRand, DiscardsOneDrawAndScalesTheNext) {
  std::srand(4242);
  int r[4];
  for (int& v : r) v = std::rand();
  std::srand(4242);
  EXPECT_EQ(unifRand(), r[1] / 2147483647.0);
  EXPECT_EQ(unifRand(), r[3] / 2147483647.0);
}
