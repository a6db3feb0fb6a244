#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "aggregate/aggregate.h"
#include "calendar/calendar.h"

namespace {

// A record table in scan order, a window and a period layout.
struct Fixture {
  RunState s;
  void Add(const std::string& label, float value, std::int64_t ncases, int y, int m, int d) {
    s.inRecord.push_back(inData{label, value, ncases, m, d, y, 0});
    s.lPointer.push_back(static_cast<std::int64_t>(s.inRecord.size() - 1));
    s.nRec = static_cast<std::int64_t>(s.inRecord.size() - 1);
  }
  // Monthly window from (y0, m0) to the end of (y1, m1).
  void Monthly(int y0, int m0, int y1, int m1, int nVar) {
    s.aggInterval = 'm';
    s.minY = y0;
    s.maxY = y1;
    s.minper = m0;
    s.maxper = m1;
    s.minDate = MDY2serial(y0, m0, 1);
    s.maxDate = MDY2serial(y1, m1 + 1, 0);
    s.nperiods = (y1 - y0) * 12 + m1 - m0 + 1;
    s.nVar = nVar;
  }
  std::string Run(CMat1& X) {
    std::ostringstream out;
    Aggregate(s, X, out);
    return out.str();
  }
};

TEST(Aggregate, PoolsReadingsOfAPeriodIntoTheirCaseWeightedMean) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 3, 1);
  f.Add("A", 40.0f, 1000, 1990, 1, 5);
  f.Add("A", 50.0f, 3000, 1990, 1, 20);
  f.Add("A", 30.0f, 1000, 1990, 3, 2);
  CMat1 X(f.s.nperiods + 1, f.s.nVar + 1);
  EXPECT_EQ(f.Run(X), "\nAggregate Completed");
  EXPECT_EQ(X(1, 1), 47.5);
  EXPECT_EQ(X(2, 1), 0.0);
  EXPECT_EQ(X(3, 1), 30.0);
  EXPECT_EQ(f.s.nVar, 1);
  EXPECT_EQ(f.s.nissue[1], 2);
  EXPECT_EQ(f.s.Stdev[1], 8.75);
  EXPECT_EQ(f.s.beginper, 1);
  EXPECT_EQ(f.s.endper, 3);
}

TEST(Aggregate, FormsEachProductInSinglePrecisionAndSumsInDouble) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 2, 1);
  f.Add("A", 33.3f, 7, 1990, 1, 1);
  f.Add("A", 0.1f, 3, 1990, 1, 2);
  f.Add("A", 10.0f, 1, 1990, 2, 1);
  CMat1 X(f.s.nperiods + 1, f.s.nVar + 1);
  f.Run(X);
  const double single = (static_cast<double>(33.3f * 7.0f) + static_cast<double>(0.1f * 3.0f)) / 10.0;
  const double wide = (static_cast<double>(33.3f) * 7.0 + static_cast<double>(0.1f) * 3.0) / 10.0;
  ASSERT_NE(single, wide);  // the case only shows the fault if the two differ
  EXPECT_EQ(X(1, 1), single);
}

TEST(Aggregate, ALoneZeroReadingCountsAsNoReading) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 3, 1);
  f.Add("A", 0.0f, 500, 1990, 1, 1);
  f.Add("A", 10.0f, 500, 1990, 2, 1);
  f.Add("A", 20.0f, 500, 1990, 3, 1);
  CMat1 X(f.s.nperiods + 1, f.s.nVar + 1);
  f.Run(X);
  EXPECT_EQ(X(1, 1), 0.0);
  EXPECT_EQ(f.s.nissue[1], 2);
  EXPECT_EQ(f.s.Stdev[1], 5.0);
}

TEST(Aggregate, DropsSeriesWithOnePeriodOrNoSpreadAndClosesUp) {
  Fixture f;
  f.Monthly(1990, 1, 1990, 3, 4);
  f.Add("Flat", 50.0f, 100, 1990, 1, 1);  // same value twice: no spread
  f.Add("Flat", 50.0f, 100, 1990, 3, 1);
  f.Add("Keep1", 10.0f, 100, 1990, 1, 1);
  f.Add("Keep1", 20.0f, 100, 1990, 2, 1);
  f.Add("Once", 30.0f, 100, 1990, 2, 1);  // one period twice over
  f.Add("Once", 40.0f, 100, 1990, 2, 9);
  f.Add("Keep2", 5.0f, 100, 1990, 2, 1);
  f.Add("Keep2", 7.0f, 100, 1990, 3, 1);
  f.Add("Keep2", 9.0f, 100, 1990, 3, 9);
  CMat1 X(f.s.nperiods + 1, f.s.nVar + 1);
  f.Run(X);
  ASSERT_EQ(f.s.nVar, 2);
  EXPECT_EQ(f.s.vl[1], "Keep1");
  EXPECT_EQ(f.s.vl[2], "Keep2");
  const double keep1[] = {10.0, 20.0, 0.0};
  const double keep2[] = {0.0, 5.0, 8.0};
  for (int t = 1; t <= 3; ++t) {
    EXPECT_EQ(X(t, 1), keep1[t - 1]) << t;
    EXPECT_EQ(X(t, 2), keep2[t - 1]) << t;
  }
  EXPECT_EQ(f.s.nissue[1], 2);
  EXPECT_EQ(f.s.nissue[2], 2);
  EXPECT_EQ(f.s.Stdev[1], 5.0);
  EXPECT_EQ(f.s.Stdev[2], 1.5);
  EXPECT_EQ(f.s.N, 9);
}

TEST(Aggregate, RecordsOutsideTheWindowAreNotCountedAndStartNoSeries) {
  Fixture f;
  f.Monthly(1990, 2, 1990, 3, 3);
  f.Add("Before", 10.0f, 100, 1990, 1, 31);
  f.Add("Before", 20.0f, 100, 1990, 4, 1);
  f.Add("Edge", 10.0f, 100, 1990, 1, 31);  // outside
  f.Add("Edge", 20.0f, 100, 1990, 2, 1);   // first day
  f.Add("Edge", 30.0f, 100, 1990, 3, 31);  // last day
  f.Add("Edge", 99.0f, 100, 1990, 4, 1);   // outside
  CMat1 X(f.s.nperiods + 1, f.s.nVar + 1);
  f.Run(X);
  EXPECT_EQ(f.s.N, 2);
  ASSERT_EQ(f.s.nVar, 1);
  EXPECT_EQ(f.s.vl[1], "Edge");
  EXPECT_EQ(X(1, 1), 20.0);
  EXPECT_EQ(X(2, 1), 30.0);
}

TEST(Aggregate, NoRecordInTheWindowLeavesNothing) {
  Fixture f;
  f.Monthly(2000, 1, 2000, 12, 1);
  f.Add("A", 10.0f, 100, 1990, 1, 1);
  CMat1 X(f.s.nperiods + 1, f.s.nVar + 1);
  f.Run(X);
  EXPECT_EQ(f.s.N, 0);
  EXPECT_EQ(f.s.nVar, 0);
}

TEST(Findper, MapsADateToItsPeriodForEveryInterval) {
  struct Case {
    char interval;
    int multiple, minY, minper;
    int y, m, d;
    int expected;
  };
  const Case cases[] = {
      {'d', 1, 2000, 0, 2000, 3, 1, 61},   // window from 1 January 2000
      {'m', 1, 1990, 3, 1991, 2, 10, 12},
      {'q', 1, 1990, 1, 2000, 11, 20, 44},
      {'q', 1, 1990, 2, 1990, 4, 1, 1},
      {'a', 1, 1990, 1, 2000, 12, 31, 11},
      {'o', 3, 1990, 1, 1998, 6, 1, 3},
      {'o', 3, 1990, 1, 1999, 1, 1, 4},
  };
  for (const Case& c : cases) {
    RunState s;
    s.aggInterval = c.interval;
    s.multiple = c.multiple;
    s.minY = c.minY;
    s.minper = c.minper;
    s.minDate = MDY2serial(2000, 1, 1);
    const int quarter = (c.m - 1) / 3 + 1;
    EXPECT_EQ(findper(s, MDY2serial(c.y, c.m, c.d), c.m, quarter, c.d, c.y), c.expected)
        << c.interval << " " << c.y << "-" << c.m << "-" << c.d;
  }
}

}  // namespace
