// The bands as the run writes them: the csv's header for every interval,
// its lines beside the series csv's, the report's section, and the chart's
// shaded areas.
#include "zlevo/bands_output.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "zlevo/mood_plot.h"

using namespace zlevo;

namespace {

// This stands for a bound or standard error the bootstrap could not give. The csv prints it as
// "nan", and the chart breaks its shaded area there.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The layout has one interval per period between the two dates. A failed layout is recorded as a
// test failure.
PeriodLayout Layout(char interval, Date first, Date last) {
  Expected<PeriodLayout> l = LayOutPeriods(interval, 1, first, last);
  EXPECT_TRUE(l.ok()) << l.error().message;
  return *l;
}

// Values by period, entry 0 unused.
std::vector<double> ByPeriod(std::vector<double> values) {
  // The placeholder at index 0 puts period t at index t, where the writers look for it.
  values.insert(values.begin(), 0.0);
  return values;
}

DimensionBand Band(std::vector<double> lower, std::vector<double> upper, std::vector<double> se) {
  DimensionBand b;
  b.lower = ByPeriod(std::move(lower));
  b.upper = ByPeriod(std::move(upper));
  // All three vectors get the same leading 0, so lower, upper and stdError share period numbering
  // with the Mood.
  b.stdError = ByPeriod(std::move(se));
  return b;
}

TEST(BandsCsv, HeaderNamesTheDateColumnsAndFourColumnsADimension) {
  struct Case {
    char interval;
    int dimensions;
    const char* header;
  };
  const Case cases[] = {
      {'a', 1, "Year,Mood,Lower,Upper,StdError"},
      {'d', 1, "Date,Mood,Lower,Upper,StdError"},
      {'m', 1, "Year,Month,Mood,Lower,Upper,StdError"},
      {'q', 2,
       "Year,Quarter,Mood(1),Lower(1),Upper(1),StdError(1),Mood(2),Lower(2),Upper(2),StdError(2)"},
      {'o', 2,
       "FirstYear,LastYear,Mood(1),Lower(1),Upper(1),StdError(1),Mood(2),Lower(2),Upper(2),"
       "StdError(2)"},
  };
  // Each dimension adds four columns, numbered in brackets only when there are two or more. The
  // date columns depend on the interval alone.
  for (const Case& c : cases) EXPECT_EQ(BandsHeader(c.interval, c.dimensions), c.header);
}

TEST(BandsCsv, EachLineIsTheSeriesCsvsDateAndMoodThenTheBand) {
  Estimation e;
  e.dimensions.resize(1);
  e.dimensions[0].mood = ByPeriod({51.64437, 47.2991, 100.5});
  Bands bands;
  bands.dimensions = {Band({50.71649, 46.5, 99.0}, {52.75, 48.42219, 102.0}, {0.515951, 0.4, kNaN})};
  std::ostringstream csv;
  csv.precision(2);  // the caller's stream settings play no part
  WriteBands(csv, e, bands, Layout('a', {1990, 1, 1}, {1992, 12, 31}));
  // The first Mood is right-aligned in nine places ("   51.644"), while the bounds and errors are
  // written with at most five significant digits. For example, 48.42219 becomes 48.422, 99.0
  // becomes 99 and NaN becomes nan.
  EXPECT_EQ(csv.str(),
            "Year,Mood,Lower,Upper,StdError\n"
            "1990,   51.644, 50.716, 52.75, 0.51595\n"
            "1991,   47.299, 46.5, 48.422, 0.4\n"
            "1992,    100.5, 99, 102, nan\n");
  EXPECT_EQ(csv.precision(), 2);

  // Quarters, two dimensions.
  e.dimensions.resize(2);
  e.dimensions[0].mood = ByPeriod({51.64437});
  e.dimensions[1].mood = ByPeriod({-3.25});
  bands.dimensions = {Band({50.5}, {52.5}, {0.5}), Band({-4.0}, {-2.125}, {0.75})};
  std::ostringstream quarters;
  // April to June 2001 is one quarter, so one line results. The second dimension's Mood, -3.25, is
  // not padded; only the first Mood column is.
  WriteBands(quarters, e, bands, Layout('q', {2001, 4, 1}, {2001, 6, 30}));
  EXPECT_EQ(quarters.str(),
            "Year,Quarter,Mood(1),Lower(1),Upper(1),StdError(1),Mood(2),Lower(2),Upper(2),"
            "StdError(2)\n"
            "2001, 2,   51.644, 50.5, 52.5, 0.5, -3.25, -4, -2.125, 0.75\n");
}

TEST(BandsSummary, SaysHowTheBandsWereMadeAndWarnsWhenMoreThan5PercentAreLeftOut) {
  Bands bands;
  bands.replicates = 200;
  bands.scheme = Resample::kReadings;
  bands.level = 99.9;
  // This is the largest 64-bit value. It must come out in full decimal even though the stream is
  // set to hex.
  bands.seed = 18446744073709551615ull;
  bands.dimensions.resize(2);
  bands.dimensions[0].used = 200;
  bands.dimensions[0].meanWidth = 1.23456;
  // In dimension 2, 12 + 2 = 14 replicates are left out of 200, which is 7%. That is above 5%, so
  // the warning follows; dimension 1 leaves none out.
  bands.dimensions[1].used = 186;
  bands.dimensions[1].leftOut.notConverged = 12;
  bands.dimensions[1].leftOut.noSeries = 2;
  // The mean widths are printed with three decimals: 1.23456 gives 1.235 and 12.0 gives 12.000.
  bands.dimensions[1].meanWidth = 12.0;
  std::ostringstream o;
  o << std::hex << std::showpos;  // the caller's stream settings play no part
  WriteBandsSummary(o, bands);
  EXPECT_EQ(o.str(),
            "\n\nBootstrap Bands\n"
            "---------------\n"
            "Replicates:       200\n"
            "Resampled:        readings, redrawn from their case counts\n"
            "Seed:             18446744073709551615\n"
            "Level:            99.9 %\n"
            "\nDimension 1\n"
            "Replicates used:  200\n"
            "Left out:         0\n"
            "Mean band width:  1.235\n"
            "\nDimension 2\n"
            "Replicates used:  186\n"
            "Left out:         14 (12 did not converge, 2 with no series left to estimate from)\n"
            "Mean band width:  12.000\n"
            "Warning: more than 5% of the replicates were left out; the band rests on the 186 "
            "that were not.\n");
}

// The "d" attribute of the element that starts with `start`.
std::string PathOf(const std::string& svg, const std::string& start) {
  // This takes the first d attribute after start. It is the element's own only if that element
  // carries one. An absent start gives an empty string.
  const std::size_t at = svg.find(start);
  if (at == std::string::npos) return "";
  const std::size_t from = svg.find(" d=\"", at) + 4;
  return svg.substr(from, svg.find('"', from) - from);
}

std::size_t Count(const std::string& text, char c) {
  std::size_t n = 0;
  for (char x : text) n += x == c ? 1 : 0;
  return n;
}

TEST(BandsChart, AnAreaPerDimensionBrokenWhereABoundIsNotFiniteAndTheAxisHoldsIt) {
  const PeriodLayout layout = Layout('a', {1990, 1, 1}, {1994, 12, 31});
  Estimation e;
  e.dimensions.resize(1);
  e.dimensions[0].mood = ByPeriod({101, 102, 103, 104, 105});
  Bands bands;
  bands.replicates = 100;
  bands.level = 95;
  // The NaN lower bound in period 3 splits the area into periods 1-2 and 4-5. The upper bound of
  // 200 in period 5 lies far above every Mood.
  bands.dimensions = {Band({100, 101, kNaN, 103, 104}, {102, 103, 104, 105, 200}, {1, 1, 1, 1, 1})};
  std::ostringstream with, without;
  WriteMoodPlot(with, e, layout, {}, bands);
  WriteMoodPlot(without, e, layout, {});
  const std::string svg = with.str();
  // Periods 1-2 and 4-5: each piece moves to its first upper bound, draws
  // to the second, down to the second lower bound and back to the first:
  // M L L L Z twice.
  const std::string area = PathOf(svg, "<path class=\"band\" data-dimension=\"1\"");
  EXPECT_EQ(Count(area, 'M'), 2u);
  EXPECT_EQ(Count(area, 'Z'), 2u);
  EXPECT_EQ(Count(area, 'L'), 6u);
  // The band comes before the Mood line in the SVG. Later elements paint over earlier ones, so the
  // line shows on top of the shading.
  EXPECT_LT(svg.find("class=\"band\""), svg.find("class=\"mood\""));
  // The axis reaches the upper bound of 200; without bands it ends near 105.
  EXPECT_NE(svg.find(">200</text>"), std::string::npos);
  // Without bands the axis has no reason to reach 200, and no band element is written at all.
  EXPECT_EQ(without.str().find(">200</text>"), std::string::npos);
  EXPECT_EQ(without.str().find("class=\"band\""), std::string::npos);
  // The chart's note carries the level and the replicate count from Bands.
  EXPECT_NE(svg.find("shaded: 95% band of 100 bootstrap replicates"), std::string::npos);
}

}  // namespace
