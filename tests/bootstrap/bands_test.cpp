// The bands: the percentile rule and the standard error worked by hand,
// the alignment of a replicate onto the full-sample Mood, and whole
// bootstraps on data made from a known latent series.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bootstrap/period_band.h"
#include "zlevo/aggregate.h"
#include "zlevo/bootstrap.h"

using namespace zlevo;

namespace {

TEST(PeriodBand, PercentilesInterpolateBetweenOrderStatistics) {
  // Sorted: 1 1 2 3 4 5 6 9 (N = 8, h = 7p, 0-based order statistics).
  const std::vector<double> sorted = {1, 1, 2, 3, 4, 5, 6, 9};
  struct Case {
    double p, expected;
  };
  const Case cases[] = {
      {0.0, 1.0},      // h = 0: the smallest
      {0.025, 1.0},    // h = 0.175 between the two 1s
      {0.25, 1.75},    // h = 1.75: 1 + 0.75 * (2 - 1)
      {0.5, 3.5},      // h = 3.5: 3 + 0.5 * (4 - 3)
      {0.9, 6.9},      // h = 6.3: 6 + 0.3 * (9 - 6)
      {0.975, 8.475},  // h = 6.825: 6 + 0.825 * 3
      {1.0, 9.0},      // h = 7: the largest
  };
  for (const Case& c : cases) EXPECT_NEAR(Quantile(sorted, c.p), c.expected, 1e-12) << c.p;
  EXPECT_EQ(Quantile(std::vector<double>{4.5}, 0.3), 4.5);
  EXPECT_TRUE(std::isnan(Quantile(std::vector<double>{}, 0.5)));
}

TEST(PeriodBand, TheBandOfUnsortedValuesAndTheirStandardDeviation) {
  // 4 2 1 3: mean 2.5, squares 2.25 + 0.25 + 2.25 + 0.25 = 5, 5 / 3.
  // Level 50: quantiles 0.25 (h = 0.75: 1.75) and 0.75 (h = 2.25: 3.25).
  PeriodBand b = BandOf({4, 2, 1, 3}, 50.0);
  EXPECT_NEAR(b.lower, 1.75, 1e-12);
  EXPECT_NEAR(b.upper, 3.25, 1e-12);
  EXPECT_NEAR(b.stdError, std::sqrt(5.0 / 3.0), 1e-12);
  // Level 90 on 11 values 0..10 (h = 10p): 0.05 -> 0.5, 0.95 -> 9.5.
  b = BandOf({10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, 90.0);
  EXPECT_NEAR(b.lower, 0.5, 1e-12);
  EXPECT_NEAR(b.upper, 9.5, 1e-12);
  EXPECT_NEAR(b.stdError, std::sqrt(110.0 / 10.0), 1e-12);  // squares 2 * (25+16+9+4+1)
  EXPECT_TRUE(std::isnan(BandOf({7}, 95.0).stdError));
}

TEST(AlignMood, PutsAReplicateOnTheFullSampleScaleFlippingItWhenItRunsAgainst) {
  const std::vector<double> full = {0, 50.2, 47.1, 46.9, 48.8, 52.5, 55.0, 51.3};
  struct Case {
    const char* what;
    std::vector<double> replicate, expected;
  };
  std::vector<double> doubled(full.size(), 0.0), halved(full.size(), 0.0);
  for (std::size_t t = 1; t < full.size(); ++t) {
    doubled[t] = -2.0 * full[t] + 130.0;
    halved[t] = 0.5 * full[t] - 3.0;
  }
  const Case cases[] = {
      {"multiplied by -2 and shifted", doubled, full},
      {"halved and shifted", halved, full},
      // Against 1..5: flipped about its mean 3 it is 1 3 2 5 4, which already
      // has the mean and spread of 1..5.
      {"running against", {0, 5, 3, 4, 1, 2}, {0, 1, 3, 2, 5, 4}},
  };
  const std::vector<double> rising = {0, 1, 2, 3, 4, 5};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<double>& target = c.replicate.size() == full.size() ? full : rising;
    const std::vector<double> aligned = AlignMood(c.replicate, target);
    ASSERT_EQ(aligned.size(), c.expected.size());
    for (std::size_t t = 1; t < aligned.size(); ++t) EXPECT_NEAR(aligned[t], c.expected[t], 1e-9) << t;
  }
}

// ---- Whole bootstraps ----------------------------------------------------------

// Thirty years, 1990 to 2019.
PeriodLayout Years() {
  Expected<PeriodLayout> layout = LayOutPeriods('a', 1, {1990, 1, 1}, {2019, 12, 31});
  EXPECT_TRUE(layout.ok());
  return *layout;
}

// A latent series over the thirty years: a slow wave and a drift.
double Latent(int t) { return 6.0 * std::sin(t / 4.0) + 0.15 * t; }

// Readings of `series` series from the latent series (a fifth of them
// against it), each in about half of the years and in the first and last;
// noise of `noise` points on top; every reading on `cases` cases.
std::vector<Reading> MadeReadings(int series, double noise, std::int64_t cases, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  std::normal_distribution<double> error(0.0, 1.0);
  std::vector<Reading> readings;
  for (int v = 0; v < series; ++v) {
    const double level = 30.0 + 40.0 * unit(gen);
    const double loading = (v % 5 == 4 ? -1.0 : 1.0) * (0.6 + 0.6 * unit(gen));
    char label[16];
    std::snprintf(label, sizeof label, "q%d", v);
    for (int t = 1; t <= 30; ++t) {
      if (t != 1 && t != 30 && unit(gen) < 0.5) continue;
      Reading r;
      r.varname = label;
      r.value = static_cast<float>(level + loading * Latent(t) + noise * error(gen));
      r.ncases = cases;
      r.year = 1989 + t;
      r.month = 6;
      r.day = 15;
      readings.push_back(r);
    }
  }
  return readings;
}

struct BootRun {
  PeriodTable table;
  Estimation full;
  Bands bands;
};

BootRun Boot(const std::vector<Reading>& readings, Resample scheme, int replicates, int threads,
         std::uint64_t seed = 1, bool smoothing = true) {
  BootRun run;
  const PeriodLayout layout = Years();
  run.table = Aggregate(readings, layout);
  EstimateOptions estimate;
  estimate.smoothing = smoothing;
  Expected<Estimation> full = Estimate(run.table, estimate);
  EXPECT_TRUE(full.ok());
  run.full = *full;
  BootstrapOptions options;
  options.replicates = replicates;
  options.scheme = scheme;
  options.threads = threads;
  options.seed = seed;
  Expected<Bands> bands = Bootstrap(readings, layout, run.table, run.full, estimate, options);
  EXPECT_TRUE(bands.ok()) << bands.error().message;
  if (bands.ok()) run.bands = *bands;
  return run;
}

std::vector<std::uint64_t> BitsOf(const Bands& b) {
  std::vector<std::uint64_t> bits;
  for (const DimensionBand& d : b.dimensions) {
    for (const std::vector<double>* v : {&d.lower, &d.upper, &d.stdError}) {
      for (double x : *v) bits.push_back(std::bit_cast<std::uint64_t>(x));
    }
    bits.push_back(static_cast<std::uint64_t>(d.used));
  }
  return bits;
}

TEST(Bootstrap, TheSameSeedGivesTheSameBitsOnAnyNumberOfThreads) {
  const std::vector<Reading> readings = MadeReadings(12, 1.5, 800, 7);
  for (Resample scheme : {Resample::kSeries, Resample::kReadings}) {
    const Bands one = Boot(readings, scheme, 40, 1).bands;
    ASSERT_EQ(one.dimensions.size(), 1u);
    EXPECT_EQ(one.dimensions[0].used + one.dimensions[0].leftOut.total(), 40);
    EXPECT_GT(one.dimensions[0].meanWidth, 0.0);
    EXPECT_EQ(BitsOf(Boot(readings, scheme, 40, 2).bands), BitsOf(one));
    EXPECT_EQ(BitsOf(Boot(readings, scheme, 40, 3).bands), BitsOf(one));
    EXPECT_EQ(BitsOf(Boot(readings, scheme, 40, 1).bands), BitsOf(one));
    EXPECT_NE(BitsOf(Boot(readings, scheme, 40, 2, 2).bands), BitsOf(one));
  }
}

TEST(Bootstrap, RedrawnReadingsGiveBandsThatNarrowAsCaseCountsGrow) {
  // The same values on 100, 1,000 and 10,000,000 cases each.
  std::vector<double> widths, widest;
  for (std::int64_t cases : {100, 1000, 10000000}) {
    const BootRun run = Boot(MadeReadings(10, 0.0, cases, 3), Resample::kReadings, 100, 2);
    const DimensionBand& d = run.bands.dimensions[0];
    widths.push_back(d.meanWidth);
    double most = 0.0;
    for (std::size_t t = 1; t < d.lower.size(); ++t) most = std::max(most, d.upper[t] - d.lower[t]);
    widest.push_back(most);
  }
  EXPECT_GT(widths[0], widths[1]);
  // The mean width, as the report gives it; no period strays far from it.
  EXPECT_GT(widths[1], widths[2]);
  EXPECT_LT(widths[2], 0.05);
  EXPECT_LT(widest[2], 0.1);
}

TEST(Bootstrap, TwiceTheSeriesOfOneLatentSeriesGiveNarrowerBandsOnAverage) {
  // Over several data sets of each size, so that no lucky draw decides. The
  // width of a mean of K independent series falls as 1 / sqrt(K): twice the
  // series should give some 0.7 times the width, and well below 0.9.
  double fewer = 0.0, more = 0.0;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    fewer += Boot(MadeReadings(8, 1.0, 1000, seed), Resample::kSeries, 100, 2)
                 .bands.dimensions[0]
                 .meanWidth;
    more += Boot(MadeReadings(16, 1.0, 1000, seed + 100), Resample::kSeries, 100, 2)
                .bands.dimensions[0]
                .meanWidth;
  }
  EXPECT_LT(more, 0.9 * fewer) << more / fewer;
}

TEST(Bootstrap, RefusesWhatItCannotDo) {
  std::vector<Reading> readings = MadeReadings(6, 0.0, 1000, 1);
  const PeriodLayout layout = Years();
  // A reading before the window is never redrawn, whatever its value.
  Reading early = readings[0];
  early.year = 1980;
  early.value = 250.0f;
  readings.insert(readings.begin(), early);
  EXPECT_FALSE(CheckResamplable(readings, layout));
  readings[7].value = 140.0f;
  const Error e = CheckResamplable(readings, layout);
  EXPECT_EQ(e.code, Errc::kBadArgument);
  EXPECT_NE(e.message.find("Series " + readings[7].varname + " reads 140 on 6/15/"),
            std::string::npos)
      << e.message;

  const PeriodTable table = Aggregate(readings, layout);
  const Expected<Estimation> full = Estimate(table, {});
  ASSERT_TRUE(full.ok());
  struct Case {
    const char* what;
    int replicates;
    double level;
    int threads;
    Resample scheme;
  };
  const Case refused[] = {
      {"one replicate", 1, 95.0, 1, Resample::kSeries},
      {"fewer than none", -5, 95.0, 1, Resample::kSeries},
      {"a level below 50", 100, 49.9, 1, Resample::kSeries},
      {"a level above 99.9", 100, 99.95, 1, Resample::kSeries},
      {"threads below 0", 100, 95.0, -1, Resample::kSeries},
      {"a reading of 140 to redraw", 100, 95.0, 1, Resample::kReadings},
  };
  for (const Case& c : refused) {
    BootstrapOptions options;
    options.replicates = c.replicates;
    options.level = c.level;
    options.threads = c.threads;
    options.scheme = c.scheme;
    const Expected<Bands> b = Bootstrap(readings, layout, table, *full, {}, options);
    ASSERT_FALSE(b.ok()) << c.what;
    EXPECT_EQ(b.error().code, Errc::kBadArgument) << c.what;
  }
  BootstrapOptions none;
  const Expected<Bands> b = Bootstrap(readings, layout, table, *full, {}, none);
  ASSERT_TRUE(b.ok());
  EXPECT_TRUE(b->dimensions.empty());
}

TEST(Bootstrap, CountsTheReplicatesLeftOutAndWarnsAbove5Percent) {
  // Two series of a few tenths of a percent on 100 cases: most redraws read
  // 0 (no reading) in all but one year, and leave no series to estimate.
  std::vector<Reading> readings;
  for (const char* label : {"rare_a", "rare_b"}) {
    for (int year : {1990, 1991, 1992}) {
      Reading r;
      r.varname = label;
      r.value = 0.3f + 0.1f * static_cast<float>(year - 1990);
      r.ncases = 100;
      r.year = year;
      r.month = 3;
      r.day = 1;
      readings.push_back(r);
    }
  }
  const PeriodLayout layout = Years();
  const PeriodTable table = Aggregate(readings, layout);
  ASSERT_EQ(table.nSeries(), 2);
  const Expected<Estimation> full = Estimate(table, {});
  ASSERT_TRUE(full.ok());
  BootstrapOptions options;
  options.replicates = 50;
  options.scheme = Resample::kReadings;
  const Expected<Bands> b = Bootstrap(readings, layout, table, *full, {}, options);
  ASSERT_TRUE(b.ok());
  const DimensionBand& d = b->dimensions[0];
  EXPECT_GT(d.leftOut.noSeries, 25);
  EXPECT_EQ(d.used + d.leftOut.total(), 50);
  EXPECT_TRUE(b->tooManyLeftOut(0));

  // The boundary: 5 of 100 left out is 5%, 6 is more.
  Bands counted;
  counted.replicates = 100;
  counted.dimensions.resize(2);
  counted.dimensions[1].leftOut.notConverged = 3;
  counted.dimensions[1].leftOut.notFinite = 2;
  EXPECT_FALSE(counted.tooManyLeftOut(1));
  counted.dimensions[1].leftOut.noSeries = 1;
  EXPECT_TRUE(counted.tooManyLeftOut(1));
  EXPECT_FALSE(counted.tooManyLeftOut(0));
}

}  // namespace
