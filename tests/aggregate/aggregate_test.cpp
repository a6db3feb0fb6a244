/*
 * Unit tests of Aggregate, which pools readings into case-weighted means per series and period,
 * and of findper, which maps a date to its period number. Fixture collects readings in scan order
 * over a window built by LayOutPeriods, and Cells reads back one series' stored cells. The cases
 * cover weighting and precision, which series are kept, the window's edges, pooling of only
 * consecutive readings, overflow notes and the size of the result.
 */
#include "zlevo/aggregate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calendar/calendar.h"

using namespace zlevo;

namespace {

// Readings in scan order and a monthly window.
struct Fixture {
  std::vector<Reading> readings;
  PeriodLayout layout;

  void Add(const std::string& label, float value, std::int64_t ncases, int y, int m, int d) {
    // The braced initialiser takes the date as month, day, year, not in Add's year, month, day
    // order.
    readings.push_back(Reading{label, value, ncases, m, d, y, 0});
  }
  // Monthly window from (y0, m0) to the end of (y1, m1).
  void Monthly(int y0, int m0, int y1, int m1) {
    Expected<PeriodLayout> l = LayOutPeriods('m', 1, {y0, m0, 1}, {y1, m1, 1});
    // ASSERT_TRUE returns only from this helper, not from the test that called it.
    ASSERT_TRUE(l.ok()) << l.error().message;
    layout = *l;
  }
  PeriodTable Run() const { return Aggregate(readings, layout); }
};

// Series v's cells as (period, mean) pairs.
std::vector<std::pair<int, double>> Cells(const PeriodTable& t, int v) {
  std::vector<std::pair<int, double>> cells;
  // Series v's cells occupy positions first[v] up to, but not including, first[v + 1] of the flat
  // period and value arrays.
  for (std::size_t c = t.first[static_cast<std::size_t>(v)]; c < t.first[static_cast<std::size_t>(v) + 1];
       ++c) {
    cells.emplace_back(t.period[c], t.value[c]);
  }
  return cells;
}

using CellList = std::vector<std::pair<int, double>>;

TEST(Aggregate, PoolsReadingsOfAPeriodIntoTheirCaseWeightedMean) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 3);
  f.Add("A", 40.0f, 1000, 1990, 1, 5);
  f.Add("A", 50.0f, 3000, 1990, 1, 20);
  f.Add("A", 30.0f, 1000, 1990, 3, 2);
  const PeriodTable t = f.Run();
  ASSERT_EQ(t.nSeries(), 1);
  EXPECT_EQ(t.nperiods, 3);
  EXPECT_EQ(t.labels[0], "A");
  // (40 * 1000 + 50 * 3000) / 4000 = 47.5; month 2 has no reading.
  EXPECT_EQ(Cells(t, 0), (CellList{{1, 47.5}, {3, 30.0}}));
  // cell(period, series) reads the full grid, where a month without readings gives 0.
  EXPECT_EQ(t.cell(1, 0), 47.5);
  EXPECT_EQ(t.cell(2, 0), 0.0);
  EXPECT_EQ(t.records, 3);
  EXPECT_TRUE(t.notes.empty());
}

TEST(Aggregate, FormsEachProductInSinglePrecisionAndSumsInDouble) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 2);
  f.Add("A", 33.3f, 7, 1990, 1, 1);
  f.Add("A", 0.1f, 3, 1990, 1, 2);
  f.Add("A", 10.0f, 1, 1990, 2, 1);
  const PeriodTable t = f.Run();
  // single forms each value times its cases in float and only then widens to double; wide forms
  // the products in double, and the test passes only if the result matches single.
  const double single = (static_cast<double>(33.3f * 7.0f) + static_cast<double>(0.1f * 3.0f)) / 10.0;
  const double wide = (static_cast<double>(33.3f) * 7.0 + static_cast<double>(0.1f) * 3.0) / 10.0;
  ASSERT_NE(single, wide);  // the case only shows the fault if the two differ
  EXPECT_EQ(t.cell(1, 0), single);
}

TEST(Aggregate, KeepsOnlySeriesWithTwoPeriodsThatDifferAndClosesUp) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 3);
  f.Add("Flat", 50.0f, 100, 1990, 1, 1);  // same value twice: no spread
  f.Add("Flat", 50.0f, 100, 1990, 3, 1);
  f.Add("Keep1", 10.0f, 100, 1990, 1, 1);
  f.Add("Keep1", 20.0f, 100, 1990, 2, 1);
  f.Add("Once", 30.0f, 100, 1990, 2, 1);  // one period twice over
  f.Add("Once", 40.0f, 100, 1990, 2, 9);
  f.Add("Zero", 0.0f, 500, 1990, 1, 1);  // a lone 0 is no reading ...
  f.Add("Zero", 10.0f, 500, 1990, 2, 1);
  f.Add("Zero", 20.0f, 500, 1990, 3, 1);
  f.Add("Keep2", 5.0f, 100, 1990, 2, 1);
  f.Add("Keep2", 7.0f, 100, 1990, 3, 1);
  f.Add("Keep2", 9.0f, 100, 1990, 3, 9);
  const PeriodTable t = f.Run();
  // Flat has no spread, Once has one period and Zero loses its lone 0, so three series remain, in
  // the order they first appear.
  EXPECT_EQ(t.labels, (std::vector<std::string>{"Keep1", "Zero", "Keep2"}));
  EXPECT_EQ(Cells(t, 0), (CellList{{1, 10.0}, {2, 20.0}}));
  EXPECT_EQ(Cells(t, 1), (CellList{{2, 10.0}, {3, 20.0}}));  // ... so two remain
  // Keep2's month 3 pools 7 and 9 on equal cases into 8.
  EXPECT_EQ(Cells(t, 2), (CellList{{2, 5.0}, {3, 8.0}}));
  // records counts all twelve in-window readings, including those of the dropped series.
  EXPECT_EQ(t.records, 12);
  EXPECT_TRUE(t.notes.empty());
}

TEST(Aggregate, RecordsOutsideTheWindowAreNotCountedAndStartNoSeries) {
  Fixture f;
  f.Monthly(1990, 2, 1990, 3);
  f.Add("Before", 10.0f, 100, 1990, 1, 31);
  f.Add("Before", 20.0f, 100, 1990, 4, 1);
  f.Add("Edge", 10.0f, 100, 1990, 1, 31);  // outside
  f.Add("Edge", 20.0f, 100, 1990, 2, 1);   // first day
  f.Add("Edge", 30.0f, 100, 1990, 3, 31);  // last day
  f.Add("Edge", 99.0f, 100, 1990, 4, 1);   // outside
  const PeriodTable t = f.Run();
  // Only Edge's 1 February and 31 March readings fall inside the February to March window, so two
  // records count and Before, with none inside, starts no series.
  EXPECT_EQ(t.records, 2);
  EXPECT_EQ(t.labels, std::vector<std::string>{"Edge"});
  // Periods are numbered from the window's start: February is 1 and March is 2.
  EXPECT_EQ(Cells(t, 0), (CellList{{1, 20.0}, {2, 30.0}}));

  Fixture none;
  none.Monthly(2000, 1, 2000, 12);
  none.Add("A", 10.0f, 100, 1990, 1, 1);
  const PeriodTable empty = none.Run();
  EXPECT_EQ(empty.records, 0);
  EXPECT_EQ(empty.nSeries(), 0);
}

TEST(Aggregate, PoolsOnlyReadingsThatFollowEachOther) {
  // A label that comes back after another starts a series of its own, and
  // a reading dated back into a period starts that period's sums afresh.
  Fixture f;
  f.Monthly(1990, 1, 1990, 3);
  f.Add("A", 10.0f, 100, 1990, 1, 1);
  f.Add("A", 20.0f, 100, 1990, 2, 1);
  f.Add("A", 40.0f, 100, 1990, 1, 9);  // month 1 again: 40 alone, not (10 + 40) / 2
  f.Add("B", 1.0f, 100, 1990, 1, 1);
  f.Add("B", 2.0f, 100, 1990, 3, 1);
  f.Add("A", 60.0f, 100, 1990, 2, 1);
  f.Add("A", 70.0f, 100, 1990, 3, 1);
  const PeriodTable t = f.Run();
  EXPECT_EQ(t.labels, (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(Cells(t, 0), (CellList{{1, 40.0}, {2, 20.0}}));
  EXPECT_EQ(Cells(t, 2), (CellList{{2, 60.0}, {3, 70.0}}));
}

TEST(Aggregate, NamesTheSeriesWhoseMeanCannotBeComputed) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 2);
  f.Add("Huge", 3e37f, 1000, 1990, 1, 1);  // 3e40 passes single precision
  f.Add("Huge", 10.0f, 1000, 1990, 2, 1);
  f.Add("Fine", 1.0f, 10, 1990, 1, 1);
  f.Add("Fine", 2.0f, 10, 1990, 2, 1);
  const PeriodTable t = f.Run();
  // Huge is dropped from the labels and named in the one note instead.
  EXPECT_EQ(t.labels, std::vector<std::string>{"Fine"});
  ASSERT_EQ(t.notes.size(), 1u);
  EXPECT_EQ(t.notes[0].label, "Huge");
  EXPECT_NE(t.notes[0].reason.find("case-weighted mean of its readings cannot be computed"),
            std::string::npos);
}

TEST(Aggregate, HoldsTheKeptSeriesOnlyHoweverManyLabelsTheReadingsHave) {
  // Twenty thousand labels of one reading each over a daily window of
  // twenty years: the table holds the one series that can be estimated,
  // not periods times labels.
  Fixture f;
  Expected<PeriodLayout> l = LayOutPeriods('d', 1, {2000, 1, 1}, {2019, 12, 31});
  ASSERT_TRUE(l.ok());
  f.layout = *l;
  for (int k = 0; k < 20000; ++k) {
    f.Add("once" + std::to_string(k), 50.0f, 100, 2000 + k % 20, 1 + k % 12, 1 + k % 28);
  }
  f.Add("real", 40.0f, 100, 2005, 1, 1);
  f.Add("real", 45.0f, 100, 2015, 1, 1);
  const PeriodTable t = f.Run();
  // Twenty years of 365 days, plus the leap days of 2000, 2004, 2008, 2012 and 2016, give 7305
  // daily periods.
  EXPECT_EQ(t.nperiods, 7305);
  EXPECT_EQ(t.labels, std::vector<std::string>{"real"});
  // Only real's two cells are stored, while records still counts all 20,002 in-window readings.
  EXPECT_EQ(t.period.size(), 2u);
  EXPECT_EQ(t.records, 20002);
}

TEST(Findper, MapsADateToItsPeriodForEveryInterval) {
  struct Case {
    char interval;
    int multiple;
    Date first;
    int y, m, d;
    int expected;
  };
  // Worked examples: 1 March 2000 is day 31 + 29 + 1 = 61; 2000 Q4 counted from 1990 Q1 is 10 * 4
  // + 4 = 44; with three-year periods from 1990, 1998 falls in (1998 - 1990) / 3 + 1 = 3 and 1999
  // in 4.
  const Case cases[] = {
      {'d', 1, {2000, 1, 1}, 2000, 3, 1, 61},
      {'m', 1, {1990, 3, 1}, 1991, 2, 10, 12},
      {'q', 1, {1990, 1, 1}, 2000, 11, 20, 44},
      {'q', 1, {1990, 4, 1}, 1990, 4, 1, 1},
      {'a', 1, {1990, 1, 1}, 2000, 12, 31, 11},
      {'o', 3, {1990, 1, 1}, 1998, 6, 1, 3},
      {'o', 3, {1990, 1, 1}, 1999, 1, 1, 4},
  };
  for (const Case& c : cases) {
    Expected<PeriodLayout> layout = LayOutPeriods(c.interval, c.multiple, c.first, {2001, 12, 31});
    ASSERT_TRUE(layout.ok()) << layout.error().message;
    // findper takes the quarter alongside the month: month 11 gives (11 - 1) / 3 + 1 = 4.
    const int quarter = (c.m - 1) / 3 + 1;
    EXPECT_EQ(findper(*layout, MDY2serial(c.y, c.m, c.d), c.m, quarter, c.d, c.y), c.expected)
        << c.interval << " " << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace
