#include <gtest/gtest.h>

#include "estimate/solve.h"

TEST(AdjustTolerance, DoublesOnlyWhenTheMeasureGrows) {
  struct Step {
    double converge, tolaAfter;
  };
  // 0.05 then 0.08 doubles 0.001 to 0.002; a falling measure changes
  // nothing; a later rise doubles again.
  const Step steps[] = {{0.05, 0.001}, {0.08, 0.002}, {0.03, 0.002}, {0.03, 0.002}, {0.04, 0.004}};
  double lastconv = 99.0, tola = 0.001;
  for (const Step& s : steps) {
    AdjustTolerance(s.converge, lastconv, tola);
    EXPECT_DOUBLE_EQ(tola, s.tolaAfter) << "after converge " << s.converge;
    EXPECT_EQ(lastconv, s.converge);
  }
}
