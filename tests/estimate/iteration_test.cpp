#include "estimate/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "matrices.h"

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

namespace {

RunState Iteration(int nVar, int nperiods, const std::vector<double>& corr,
                   const std::vector<double>& oldr) {
  RunState s;
  s.nVar = nVar;
  s.nperiods = nperiods;
  s.beginper = 1;
  s.endper = nperiods;
  s.corr = corr;
  s.oldr = oldr;
  s.valid.assign(corr.size(), 1.0);
  s.av = {0, 10, 20, 30};
  s.varStd = {0, 1, 2, 3};
  return s;
}

}  // namespace

TEST(SummarizeIteration, WeighsSeriesByTheirShareOfPeriods) {
  // 4, 3 and 8 readings of 8 periods. Series 2 moved most but, with only
  // three readings, does not count in the convergence measure.
  const CMat1 X = PeriodMatrix({{101, 102, 103, 104, 0, 0, 0, 0},
                                {0, 0, 0, 0, 0, 105, 106, 107},
                                {101, 102, 103, 104, 105, 106, 107, 108}});
  RunState s = Iteration(3, 8, {0, 0.9, 0.1, -0.5}, {0, 0.5, 0.9, -0.45});
  SummarizeIteration(s, X);
  EXPECT_DOUBLE_EQ(s.converge, 0.4 * 4 / 8);
  EXPECT_DOUBLE_EQ(s.evalue, 0.5 * 0.81 + 0.375 * 0.01 + 1.0 * 0.25);
  EXPECT_DOUBLE_EQ(s.totalvar, 1.875);
  EXPECT_DOUBLE_EQ(s.vsum, 1.07);
  EXPECT_DOUBLE_EQ(s.wtmean, (10 * 0.81 + 20 * 0.01 + 30 * 0.25) / 1.07);
  EXPECT_DOUBLE_EQ(s.wtstd, (1 * 0.81 + 2 * 0.01 + 3 * 0.25) / 1.07);
  for (int v = 1; v <= 3; ++v) {
    EXPECT_EQ(s.oldr[v], s.corr[v]);
    EXPECT_EQ(s.valid[v], s.corr[v] * s.corr[v]);
  }
}

TEST(SummarizeIteration, NaNCorrelationLeavesTheMeasureAlone) {
  const CMat1 X = PeriodMatrix({{101, 102, 103, 104}, {101, 102, 103, 104}});
  RunState s = Iteration(2, 4, {0, 0.6, std::nan("")}, {0, 0.5, 0.5});
  SummarizeIteration(s, X);
  EXPECT_TRUE(std::isnan(s.conv));
  EXPECT_DOUBLE_EQ(s.converge, 0.6 - 0.5);
}
