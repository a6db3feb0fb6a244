#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "report/report.h"

namespace {

const std::string kHyphens60(60, '-');
const std::string kHyphens66(66, '-');
const std::string kHyphens73(73, '-');

// A finished one-dimension annual run of three series: one label short, one
// of exactly 15 characters, one of 20.
RunState FinishedRun() {
  RunState s;
  s.inFileName = "/data/poll.txt";
  s.outFileLog = "/data/poll.log";
  s.outFileCsv = "/data/poll.csv";
  s.N = 12;
  s.aggInterval = 'a';
  s.Months = 12;
  s.minY = 1990;
  s.maxY = 1991;
  s.nperiods = 2;
  s.period = {0, 1990, 1991};
  s.nVar = 3;
  s.npass = 1;
  s.smoothing = true;
  s.outRec = {IterRecord{}, IterRecord{1, 0.05, 0.001f, 0.95f, 0.5f, 0.25f},
              IterRecord{2, 0.0004, 0.001f, 0.975f, 0.5f, 0.25f}};
  s.nIter = 2;
  s.converged = true;
  s.vl = {"", "approve", "fifteen_chars_x", "twenty_char_label_xy"};
  s.varCases = {0, 8, 10, 4};
  s.R[1] = {0.0f, 0.75f, -0.5f, 0.5f};
  s.R[2] = {0.0f, 0.1f, 0.2f, 0.3f};  // a one-dimension run prints 0 instead
  s.av = {0.0, 45.5, 60.25, 70.0};
  s.varStd = {0.0, 5.125, 3.5, 12.75};
  s.wtmean = 50.1;
  s.wtstd = 4.5;
  s.evalue = 0.9;
  s.totalvar = 1.8;
  return s;
}

const std::string kHistory =
    " \n"
    "\nIteration History: Dimension  1\n"
    "\n                                        Forward      Backward\n"
    "Iter Converge    Crit    Reliability    Smoothing    Smoothing\n" +
    kHyphens73 + "\n" +
    "1       0.05000    0.001      0.950      0.500      0.250      \n"
    "2       0.00040    0.001      0.975      0.500      0.250      \n";

const std::string kSeriesLines =
    "1   approve         8    0.750    0.000    45.500   5.125       \n"
    "3   twenty_char_label_xy 4    0.500    0.000    70.000   12.750      \n"
    "2   fifteen_chars_x 10   -0.500   0.000    60.250   3.500       \n";

const std::string kLogLoadings =
    "\n\nLoadings and descriptive variable information\n\n"
    "                        Dim 1   Dim 2\n"
    "No.  Variable    Cases    Loading Loading        Mean Std Deviation\n" +
    kHyphens60 + "\n" + kSeriesLines;

const std::string kScreenLoadings =
    "\n\nLoadings and descriptive variable information\n\n"
    "                           Dim 1   Dim 2\n"
    "No. Variable    Cases       Loading Loading       Mean Std Deviation\n" +
    kHyphens66 + "\n" + kSeriesLines;

const std::string kScale =
    "\n\nScale Metric Information:\n" + std::string(25, '-') +
    "\nMean:          50.10 \nStd Deviation: 4.50  \n\n";

const std::string kClosing = "\n\nOutput data file is: /data/poll.csv\nOutput log  file is: /data/poll.log"
                             "\n\nZlevo64 completed " +
                             std::string(68, '-') + "\n";

struct Written {
  std::string log, screen, csv;
};

Written WriteEnd(RunState& s, int p, CMat1& L) {
  std::ostringstream log, screen, csv;
  WriteDimension(s, p, L, log, screen, csv);
  return {log.str(), screen.str(), csv.str()};
}

TEST(Report, WritesTheEndOfAOneDimensionRunExactly) {
  RunState s = FinishedRun();
  CMat1 L(4, s.nperiods + 1);
  L(AVERAGE, 1) = 48.0;
  L(AVERAGE, 2) = 52.25;
  const Written w = WriteEnd(s, 1, L);
  const std::string variance = std::string("Variance Accounting for Dimension 1\n") +
                               std::string(20, '-') +
                               "\nEigenvalue Estimate       0.90  \nof maximum possible       1.80  \n";
  EXPECT_EQ(w.log, kHistory + kLogLoadings + kScale + "\n\n" + variance +
                       "Variance Explained:      50.00 %\n");
  EXPECT_EQ(w.screen, kScreenLoadings + kScale + "\n" + variance +
                          "Variance Explained:      50.00  %\n" + kClosing);
  EXPECT_EQ(w.csv, "Year,Mood\n1990,       48\n1991,    52.25\n");
  EXPECT_EQ(s.expprop, 0.5);
  EXPECT_EQ(s.tot1, 1.8);
}

TEST(Report, SecondDimensionIsMeasuredAgainstTheFirstDimensionsTotal) {
  RunState s = FinishedRun();
  s.npass = 2;
  CMat1 L(4, s.nperiods + 1);
  const Written first = WriteEnd(s, 1, L);
  // Dimension 1 of two: its history and variance only, no loadings or csv.
  EXPECT_EQ(first.screen, "\nVariance Accounting for Dimension 1\n" + std::string(20, '-') +
                              "\nEigenvalue Estimate       0.90  \nof maximum possible       1.80  \n"
                              "Variance Explained:      50.00  %\n");
  EXPECT_EQ(first.log.find("Loadings"), std::string::npos);
  EXPECT_EQ(first.csv, "");

  s.evalue = 0.27;
  s.totalvar = 0.9;
  const Written second = WriteEnd(s, 2, L);
  EXPECT_NE(second.log.find("Iteration History: Dimension  2\n"), std::string::npos);
  EXPECT_NE(second.log.find("3   twenty_char_label_xy 4    0.500    0.300    70.000"), std::string::npos);
  EXPECT_NE(second.log.find("Variance Accounting for Dimension 2\n" + std::string(20, '-') +
                            "\nEigenvalue Estimate       0.27  \nof maximum possible       1.80  \n"
                            "Variance Explained:      15.00 %\n"),
            std::string::npos)
      << second.log;
  EXPECT_DOUBLE_EQ(s.erel, 0.3);
  EXPECT_DOUBLE_EQ(s.expprop, 0.15);
}

TEST(Report, WarnsRightAfterTheHistoryOfADimensionThatDidNotConverge) {
  RunState s = FinishedRun();
  s.converged = false;
  for (auto& v : s.R) v.assign(v.size(), 0.0f);
  CMat1 L(4, s.nperiods + 1);
  const Written w = WriteEnd(s, 1, L);
  const std::string warning =
      "Warning: dimension 1 did not converge in 2 iterations; its Mood is unscaled and its loadings "
      "are 0.\n";
  EXPECT_EQ(w.log.substr(0, kHistory.size() + warning.size()), kHistory + warning);
  EXPECT_EQ(w.log.substr(kHistory.size() + warning.size(), 6), "\n\nLoad");
  EXPECT_EQ(w.screen.substr(0, warning.size() + 6), warning + "\n\nLoad");
}

TEST(Report, HeaderGoesToTheLogAndTheScreenWithTheirOwnOpenings) {
  RunState s = FinishedRun();
  std::ostringstream log, screen;
  WriteHeaderTo(s, log, screen);
  const std::string items =
      "Estimation Report for File: /data/poll.txt\n\n\nCase Selection Criterion: none\n"
      "12 records after date scan\n\nPeriod 1990 to 1991 Time Points: 2\n\nNumber of Series: 3\n"
      "\nExponential Smoothing: On";
  EXPECT_EQ(log.str(), items);
  EXPECT_EQ(screen.str(), "\n\n\n\nZLEVO64 Output Begins " + kHyphens73 + "\n" + items);
  log << 1.5;  // fixed notation stays on
  EXPECT_EQ(log.str().substr(items.size()), "1.500000");

  s.Months = 1;
  s.minper = 3;
  s.maxper = 2;
  s.maxY = 1991;
  s.nperiods = 12;
  s.qcall = true;
  s.condIn = "topic=1 and year<3";
  s.smoothing = false;
  std::ostringstream monthlyLog, monthlyScreen;
  WriteHeaderTo(s, monthlyLog, monthlyScreen);
  EXPECT_EQ(monthlyLog.str(),
            "Estimation Report for File: /data/poll.txt\n\n\nCase Selection Criterion: topic=1 and year<3\n"
            "12 records after date scan\n\nPeriod: 1990.3 to 1991.2 12 Time Points\n\nNumber of Series: 3\n"
            "\nExponential Smoothing: Off");
}

TEST(Report, IterationLineHasItsHeadingOnTheFirstIterationOnly) {
  RunState s = FinishedRun();
  std::ostringstream screen;
  WriteIterationLine(s, 1, screen);
  WriteIterationLine(s, 2, screen);
  EXPECT_EQ(screen.str(),
            "\n\nIter   Converge Crit Reliability AlphaF  AlphaB\n"
            "1    0.05000    0.001 0.950      0.500  0.250  \n"
            "2    0.00040    0.001 0.975      0.500  0.250  \n");
}

TEST(Report, RanksTheLoadingsBySingleKeyLargestFirst) {
  struct Case {
    const char* name;
    std::vector<int> cases;
    std::vector<float> loadings;
    std::vector<int> order;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"equal keys keep series order", {10, 5, 10, 20}, {0.5f, 1.0f, 0.5f, 0.25f}, {1, 2, 3, 4}},
      {"running against the Mood comes last", {5, 9, 3}, {-0.9f, 0.2f, 0.9f}, {3, 2, 1}},
      // 3 x 0.1f rounds to 0.3f in single precision; in double it would rank
      // below 1 x 0.3f.
      {"the key is a single-precision product", {3, 1}, {0.1f, 0.3f}, {1, 2}},
      {"undefined loadings go last in series order", {4, 4, 4}, {nan, 0.1f, nan}, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    RunState s;
    s.nVar = static_cast<int>(c.cases.size());
    s.varCases = {0};
    s.R[1] = {0.0f};
    s.varCases.insert(s.varCases.end(), c.cases.begin(), c.cases.end());
    s.R[1].insert(s.R[1].end(), c.loadings.begin(), c.loadings.end());
    EXPECT_EQ(LoadingsOrder(s), c.order) << c.name;
  }
}

TEST(Report, WritesTheSeriesWithFivePlacesAndTheIntervalsDates) {
  struct Case {
    const char* name;
    char interval;
    int npass;
    std::vector<int> period, morq;
    std::vector<double> first, last;  // L(0, t) and L(AVERAGE, t)
    const char* csv;
  };
  const Case cases[] = {
      {"annual", 'a', 1, {1990, 1991, 1992}, {}, {}, {100, 101.234567, 99.87654},
       "Year,Mood\n1990,      100\n1991,   101.23\n1992,   99.877\n"},
      {"monthly", 'm', 1, {1990, 1990}, {11, 12}, {}, {100, 101.234567},
       "Year,Month,Mood\n1990, 11,      100\n1990, 12,   101.23\n"},
      {"quarterly", 'q', 1, {1990}, {4}, {}, {99.87654}, "Year,Quarter,Mood\n1990, 4,   99.877\n"},
      {"daily from the third of March", 'd', 1, {}, {}, {}, {100, 101.234567},
       "Date,Mood\n2001/3/3, 100\n2001/3/4, 101.23\n"},
      {"four years", 'o', 1, {1990, 1994}, {}, {}, {100, 101.234567},
       "FirstYear,LastYear,Mood\n1990, 1993, 100\n1994, 1997, 101.23\n"},
      {"two dimensions", 'a', 2, {1990, 1991}, {}, {100, 1234567}, {99.87654, 0.000012345},
       "Year,Mood(1),Mood(2)\n1990,      100, 99.877\n1991, 1.2346e+06, 1.2345e-05\n"},
  };
  for (const Case& c : cases) {
    RunState s;
    s.aggInterval = c.interval;
    s.npass = c.npass;
    s.multiple = c.interval == 'o' ? 4 : 1;
    s.nperiods = static_cast<int>(c.last.size());
    s.minDate = MDY2serial(2001, 3, 3);
    s.period = {0};
    s.period.insert(s.period.end(), c.period.begin(), c.period.end());
    s.MorQ = {0};
    s.MorQ.insert(s.MorQ.end(), c.morq.begin(), c.morq.end());
    CMat1 L(4, s.nperiods + 1);
    for (int t = 1; t <= s.nperiods; ++t) {
      L(AVERAGE, t) = c.last[static_cast<std::size_t>(t - 1)];
      if (!c.first.empty()) L(0, t) = c.first[static_cast<std::size_t>(t - 1)];
    }
    std::ostringstream csv;
    WriteSeries(s, L, csv);
    EXPECT_EQ(csv.str(), c.csv) << c.name;
    if (c.interval == 'd') {
      EXPECT_EQ(s.curDate, MDY2serial(2001, 3, 4));
    }
  }
}

}  // namespace
