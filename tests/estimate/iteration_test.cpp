#include "estimate/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace zlevo;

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

SolveState Iteration(int nVar, int nperiods, const std::vector<double>& corr,
                     const std::vector<double>& oldr) {
  SolveState s(nVar, nperiods, EstimateOptions{});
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
  SolveState s = Iteration(3, 8, {0, 0.9, 0.1, -0.5}, {0, 0.5, 0.9, -0.45});
  SummarizeIteration(s, {0, 4, 3, 8});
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
  SolveState s = Iteration(2, 4, {0, 0.6, std::nan("")}, {0, 0.5, 0.5});
  SummarizeIteration(s, {0, 4, 4});
  EXPECT_TRUE(std::isnan(s.conv));
  EXPECT_DOUBLE_EQ(s.converge, 0.6 - 0.5);
}

TEST(AccountVariance, MeasuresTheSecondDimensionAgainstTheFirstDimensionsTotal) {
  SolveState s(3, 10, EstimateOptions{});
  // Dimension 1: 0.9 of a total of 1.8 is half.
  s.evalue = 0.9;
  s.totalvar = 1.8;
  const VarianceAccounting first = AccountVariance(s, 1);
  EXPECT_EQ(first.eigenvalue, 0.9);
  EXPECT_EQ(first.maximum, 1.8);
  EXPECT_EQ(first.explained, 0.5);
  // Dimension 2: 0.27 of its own 0.9 is 0.3 of what dimension 1 left, half
  // of 1.8; so 0.27 against 1.8, 15%.
  s.evalue = 0.27;
  s.totalvar = 0.9;
  const VarianceAccounting second = AccountVariance(s, 2);
  EXPECT_DOUBLE_EQ(second.eigenvalue, 0.27);
  EXPECT_EQ(second.maximum, 1.8);
  EXPECT_DOUBLE_EQ(second.explained, 0.15);
}
