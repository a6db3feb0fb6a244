// Whole estimations of a small table: the Mood on the series' metric, the
// descriptives, the loadings, two dimensions, and what does not converge.
#include "estimate/solve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "estimate/latent_rows.h"
#include "zlevo/estimate.h"

using namespace zlevo;

namespace {

// Four series driven by one latent trend over twelve periods: one with it,
// one against it, one with gaps and one with only three readings.
const std::vector<std::vector<double>> kSeries = {
    {100.5, 103.7, 110.2, 105.6, 116.4, 123.8, 120.3, 130.1, 133.9, 132.4, 140.2, 143.6},
    {150.2, 148.1, 145.3, 147.4, 141.9, 138.2, 140.4, 134.8, 133.3, 134.2, 129.6, 128.3},
    {51.0, 0, 54.2, 53.9, 0, 61.5, 60.8, 0, 66.1, 66.7, 0, 71.9},
    {0, 20.0, 0, 0, 0, 0, 27.0, 0, 0, 0, 0, 24.0},
};

PeriodTable Table() {
  PeriodTable t;
  t.nperiods = 12;
  t.labels = {"up", "down", "gaps", "few"};
  for (const auto& series : kSeries) {
    for (int p = 1; p <= 12; ++p) {
      const double x = series[static_cast<std::size_t>(p) - 1];
      if (x == 0.0) continue;
      t.period.push_back(p);
      t.value.push_back(x);
    }
    t.first.push_back(t.period.size());
  }
  return t;
}

Estimation EstimateTable(int dimensions, bool smoothing = false) {
  EstimateOptions options;
  options.dimensions = dimensions;
  options.smoothing = smoothing;
  Expected<Estimation> e = Estimate(Table(), options);
  EXPECT_TRUE(e.ok());
  return std::move(e).value();
}

double Mean(const std::vector<double>& mood) {
  double sum = 0.0;
  for (std::size_t t = 1; t < mood.size(); ++t) sum += mood[t];
  return sum / static_cast<double>(mood.size() - 1);
}

double Sd(const std::vector<double>& mood) {
  const double mean = Mean(mood);
  double sq = 0.0;
  for (std::size_t t = 1; t < mood.size(); ++t) sq += (mood[t] - mean) * (mood[t] - mean);
  return std::sqrt(sq / static_cast<double>(mood.size() - 1));
}

}  // namespace

TEST(Solve, OneDimensionConvergesOntoTheSeriesMetric) {
  const Estimation e = EstimateTable(1);
  ASSERT_EQ(e.dimensions.size(), 1u);
  const DimensionResult& d = e.dimensions[0];
  ASSERT_TRUE(d.converged);
  ASSERT_GE(d.history.size(), 1u);
  ASSERT_LT(d.history.size(), static_cast<std::size_t>(kMaxIterations));
  for (std::size_t i = 0; i < d.history.size(); ++i) {
    EXPECT_EQ(d.history[i].iterNo, static_cast<int>(i) + 1);
    // Every iteration but the last still moved more than the tolerance.
    if (i + 1 < d.history.size()) {
      EXPECT_GT(d.history[i].convergence, d.history[i].crit);
    }
  }
  EXPECT_LT(d.history.back().convergence, d.history.back().crit);
  EXPECT_EQ(d.history.back().alphaFwd, 1.0f);
  EXPECT_EQ(d.history.back().alphaBwd, 1.0f);

  // The descriptives of the raw readings, worked out exactly: the means
  // 121.725, 16717/120, 60.7625 and 71/3 (rounded to single precision), the
  // population variances 942041/4800, 725267/14400, 299039/6400 and 74/9.
  struct Descriptive {
    int cases;
    float mean;
    double variance;
  };
  const Descriptive expected[] = {{12, 121.725f, 942041.0 / 4800.0},
                                  {12, static_cast<float>(16717.0 / 120.0), 725267.0 / 14400.0},
                                  {8, 60.7625f, 299039.0 / 6400.0},
                                  {3, static_cast<float>(71.0 / 3.0), 74.0 / 9.0}};
  for (std::size_t v = 0; v < 4; ++v) {
    EXPECT_EQ(e.series[v].cases, expected[v].cases) << v;
    EXPECT_EQ(e.series[v].mean, static_cast<double>(expected[v].mean)) << v;
    EXPECT_NEAR(e.series[v].stdev, std::sqrt(expected[v].variance), 1e-12) << v;
    EXPECT_EQ(e.series[v].loading[1], 0.0f) << v;  // no second dimension
  }
  EXPECT_GT(e.series[0].loading[0], 0.95f);
  EXPECT_LT(e.series[1].loading[0], -0.95f);

  // The Mood has the validity-weighted metric of the series.
  EXPECT_NEAR(Mean(d.mood), e.wtmean, 1e-9 * e.wtmean);
  EXPECT_NEAR(Sd(d.mood), e.wtstd, 1e-9 * e.wtstd);
  EXPECT_GT(e.wtmean, 60.7625);
  EXPECT_LT(e.wtmean, 139.31);
}

TEST(Solve, SecondDimensionKeepsTheFirstMoodAndItsScale) {
  const Estimation first = EstimateTable(1);
  const Estimation both = EstimateTable(2);
  ASSERT_EQ(both.dimensions.size(), 2u);
  EXPECT_EQ(both.dimensions[0].mood, first.dimensions[0].mood);
  EXPECT_EQ(both.dimensions[0].history.size(), first.dimensions[0].history.size());
  EXPECT_EQ(both.wtmean, first.wtmean);
  EXPECT_EQ(both.wtstd, first.wtstd);
  for (std::size_t v = 0; v < 4; ++v) {
    EXPECT_EQ(both.series[v].loading[0], first.series[v].loading[0]);
  }
  // On these data the second dimension converges, so it is put on the
  // first's scale and has loadings of its own.
  const DimensionResult& second = both.dimensions[1];
  ASSERT_TRUE(second.converged);
  EXPECT_NEAR(Mean(second.mood), first.wtmean, 1e-9 * first.wtmean);
  EXPECT_NEAR(Sd(second.mood), first.wtstd, 1e-9 * first.wtstd);
  EXPECT_NE(second.mood, both.dimensions[0].mood);
  bool someLoading = false;
  for (const SeriesResult& s : both.series) someLoading = someLoading || s.loading[1] != 0.0f;
  EXPECT_TRUE(someLoading);
  // Both shares are of the first dimension's total, and add up to at most 1.
  EXPECT_EQ(second.variance.maximum, both.dimensions[0].variance.maximum);
  EXPECT_LE(both.dimensions[0].variance.explained + second.variance.explained, 1.0);
}

TEST(Solve, DimensionThatNeverConvergesStaysUnscaledAndUnloaded) {
  PeriodTable table = Table();
  ReadingIndex X(table);
  EstimateOptions options;
  options.smoothing = false;
  SolveState s(4, 12, options);
  s.tola = -1.0;  // no convergence measure can fall below it
  CMat1 L(4, 13);
  Estimation e;
  e.series.resize(4);
  e.dimensions.resize(1);
  solve(s, X, L, e, options);
  const DimensionResult& d = e.dimensions[0];
  EXPECT_FALSE(d.converged);
  ASSERT_EQ(d.history.size(), static_cast<std::size_t>(kMaxIterations));
  EXPECT_EQ(d.history.back().iterNo, kMaxIterations);
  for (const SeriesResult& r : e.series) EXPECT_EQ(r.loading[0], 0.0f);
  for (int t = 1; t <= 12; ++t) {
    EXPECT_EQ(d.mood[static_cast<std::size_t>(t)], (L(FORWARD, t) + L(BACKWARD, t)) / 2.0);
  }
}

TEST(Solve, ConvergesWithSmoothing) {
  const Estimation e = EstimateTable(1, true);
  const DimensionResult& d = e.dimensions[0];
  ASSERT_TRUE(d.converged);
  bool smoothed = false;
  for (const IterRecord& r : d.history) {
    EXPECT_GE(r.alphaFwd, 0.5f);
    EXPECT_LE(r.alphaFwd, 1.0f);
    EXPECT_GE(r.alphaBwd, 0.5f);
    EXPECT_LE(r.alphaBwd, 1.0f);
    smoothed = smoothed || r.alphaFwd < 1.0f || r.alphaBwd < 1.0f;
  }
  EXPECT_TRUE(smoothed);
  EXPECT_NEAR(Mean(d.mood), e.wtmean, 1e-9 * e.wtmean);
  EXPECT_NEAR(Sd(d.mood), e.wtstd, 1e-9 * e.wtstd);
}

TEST(Estimate, RefusesWhatItCannotEstimate) {
  EstimateOptions three;
  three.dimensions = 3;
  const Expected<Estimation> badDimensions = Estimate(Table(), three);
  ASSERT_FALSE(badDimensions.ok());
  EXPECT_EQ(badDimensions.error().code, Errc::kBadArgument);

  PeriodTable empty;
  empty.nperiods = 5;
  const Expected<Estimation> nothing = Estimate(empty, EstimateOptions{});
  ASSERT_FALSE(nothing.ok());
  EXPECT_EQ(nothing.error().code, Errc::kNothingToEstimate);
}

// The series read in 12, 12, 8 and 3 periods: each direction visits
// 66 + 66 + 28 + 3 = 163 pairs of readings.
TEST(Estimate, CountsThePairsAnIterationVisits) {
  EXPECT_EQ(RecursionPairs(Table()), 326u);
}

// The progress of each iteration climbs from the forward half to all of it,
// once per iteration, and hearing it changes no result.
TEST(Estimate, TellsTheProgressOfEachIterationWithoutChangingTheResult) {
  EstimateOptions options;
  options.dimensions = 2;
  options.smoothing = false;
  std::vector<std::vector<double>> iterations;
  options.onRecursion = [&](double share) {
    if (iterations.empty() || share <= iterations.back().back()) iterations.emplace_back();
    iterations.back().push_back(share);
  };
  const Expected<Estimation> heard = Estimate(Table(), options);
  ASSERT_TRUE(heard.ok());
  const Estimation plain = EstimateTable(2);
  std::size_t recorded = 0;
  for (std::size_t d = 0; d < 2; ++d) {
    recorded += plain.dimensions[d].history.size();
    for (std::size_t t = 1; t < plain.dimensions[d].mood.size(); ++t) {
      EXPECT_EQ(heard->dimensions[d].mood[t], plain.dimensions[d].mood[t]);
    }
  }
  ASSERT_EQ(iterations.size(), recorded);
  for (const std::vector<double>& shares : iterations) {
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LE(shares.front(), 0.5);
    EXPECT_GE(shares.back(), 0.95);
    EXPECT_LE(shares.back(), 1.0);
  }
}
