/*
 * The text report writers are checked character by character: the run header for log and screen,
 * each dimension's closing sections, the screen's iteration lines, the loadings ranking and the
 * series csv. Most tests build one small finished run with FinishedRun and the two-year Annual
 * layout. WriteEnd writes it to both log and screen, and the result is compared with text pieced
 * together from the constants below. Log and screen differ in small ways: only the log carries the
 * iteration history, the two loadings tables have their own widths and headings, and the variance
 * line puts one or two blanks before its percent sign. One test sets odd stream formats to show
 * the writers use none of the caller's settings and leave them unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "zlevo/report.h"
#include "zlevo/series_csv.h"

using namespace zlevo;

namespace {

// These are the rule lengths: 60 under the log's loadings heading, 66 under the screen's, and 73
// under the history heading and in the screen's opening line.
const std::string kHyphens60(60, '-');
const std::string kHyphens66(66, '-');
const std::string kHyphens73(73, '-');

// The end of a one-dimension run of three series: one label short, one of
// exactly 15 characters, one of 20.
Estimation FinishedRun() {
  Estimation e;
  e.nperiods = 2;
  e.smoothing = true;
  // Each series is listed as label, cases, a loading per dimension slot, mean and standard
  // deviation. The second loading stays 0 while there is one dimension, yet it is still printed in
  // the table's Dim 2 column.
  e.series = {{"approve", 8, {0.75f, 0.0f}, 45.5, 5.125},
              {"fifteen_chars_x", 10, {-0.5f, 0.0f}, 60.25, 3.5},
              {"twenty_char_label_xy", 4, {0.5f, 0.0f}, 70.0, 12.75}};
  DimensionResult d;
  // Entry 0 is unused, so the two periods are 48.0 and 52.25.
  d.mood = {0.0, 48.0, 52.25};
  // The fields are iteration number, convergence, crit, reliability, forward smoothing and
  // backward smoothing, in the order kHistory prints them.
  d.history = {IterRecord{1, 0.05, 0.001f, 0.95f, 0.5f, 0.25f},
               IterRecord{2, 0.0004, 0.001f, 0.975f, 0.5f, 0.25f}};
  d.converged = true;
  // The fields are eigenvalue, maximum and explained: 0.9 of a possible 1.8, which is printed as
  // 50.00 %.
  d.variance = {0.9, 1.8, 0.5};
  e.dimensions = {d};
  e.wtmean = 50.1;
  e.wtstd = 4.5;
  return e;
}

// The annual layout of its two periods, 1990 and 1991.
PeriodLayout Annual() {
  Expected<PeriodLayout> l = LayOutPeriods('a', 1, {1990, 1, 1}, {1991, 1, 1});
  EXPECT_TRUE(l.ok());
  return *l;
}

// Convergence is printed with five decimals, and the other values with three.
const std::string kHistory =
    " \n"
    "\nIteration History: Dimension  1\n"
    "\n                                        Forward      Backward\n"
    "Iter Converge    Crit    Reliability    Smoothing    Smoothing\n" +
    kHyphens73 + "\n" +
    "1       0.05000    0.001      0.950      0.500      0.250      \n"
    "2       0.00040    0.001      0.975      0.500      0.250      \n";

// The rows are ranked by cases x loading: 8 x 0.75 = 6, then 4 x 0.5 = 2, then 10 x -0.5 = -5,
// which gives the order 1, 3, 2. Labels fill 15 places and a blank, so the 20-character label
// pushes its line along by five.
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

// Mean and standard deviation are printed with two decimals after a rule of 25 hyphens.
const std::string kScale =
    "\n\nScale Metric Information:\n" + std::string(25, '-') +
    "\nMean:          50.10 \nStd Deviation: 4.50  \n\n";

struct Written {
  std::string log, screen;
};

// Writing the same dimension to both targets lets one test compare log and screen side by side.
Written WriteEnd(const Estimation& e, int p) {
  std::ostringstream log, screen;
  WriteDimension(log, ReportTo::kLog, e, p);
  WriteDimension(screen, ReportTo::kScreen, e, p);
  return {log.str(), screen.str()};
}

TEST(Report, WritesTheEndOfAOneDimensionRunExactly) {
  const Written w = WriteEnd(FinishedRun(), 1);
  const std::string variance = std::string("Variance Accounting for Dimension 1\n") +
                               std::string(20, '-') +
                               "\nEigenvalue Estimate       0.90  \nof maximum possible       1.80  \n";
  // In the log, the variance section follows the scale after two line breaks. In the screen it
  // follows after one, and the screen's percent sign has two blanks before it.
  EXPECT_EQ(w.log, kHistory + kLogLoadings + kScale + "\n\n" + variance +
                       "Variance Explained:      50.00 %\n");
  EXPECT_EQ(w.screen, kScreenLoadings + kScale + "\n" + variance +
                          "Variance Explained:      50.00  %\n");
}

TEST(Report, FirstOfTwoDimensionsWritesItsHistoryAndVarianceOnly) {
  Estimation e = FinishedRun();
  e.dimensions.push_back(DimensionResult{});  // the second, still to come
  const Written first = WriteEnd(e, 1);
  EXPECT_EQ(first.screen, "\nVariance Accounting for Dimension 1\n" + std::string(20, '-') +
                              "\nEigenvalue Estimate       0.90  \nof maximum possible       1.80  \n"
                              "Variance Explained:      50.00  %\n");
  // Only the log's history is compared, because loadings belong to the last dimension's output
  // alone.
  EXPECT_EQ(first.log.substr(0, kHistory.size()), kHistory);
  EXPECT_EQ(first.log.find("Loadings"), std::string::npos);

  // Dimension 2 copies dimension 1's history and changes its variance. Series 3 gets a second
  // loading of 0.3, which must appear in dimension 2's loadings table.
  e.dimensions[1] = e.dimensions[0];
  e.dimensions[1].variance = {0.27, 1.8, 0.15};
  e.series[2].loading[1] = 0.3f;
  const Written second = WriteEnd(e, 2);
  EXPECT_NE(second.log.find("Iteration History: Dimension  2\n"), std::string::npos);
  EXPECT_NE(second.log.find("3   twenty_char_label_xy 4    0.500    0.300    70.000"), std::string::npos);
  EXPECT_NE(second.log.find("Variance Accounting for Dimension 2\n" + std::string(20, '-') +
                            "\nEigenvalue Estimate       0.27  \nof maximum possible       1.80  \n"
                            "Variance Explained:      15.00 %\n"),
            std::string::npos)
      << second.log;
}

TEST(Report, WarnsRightAfterTheHistoryOfADimensionThatDidNotConverge) {
  Estimation e = FinishedRun();
  e.dimensions[0].converged = false;
  for (SeriesResult& s : e.series) s.loading = {0.0f, 0.0f};
  const Written w = WriteEnd(e, 1);
  // The iteration count is the history's length, here 2.
  const std::string warning =
      "Warning: dimension 1 did not converge in 2 iterations; its Mood is unscaled and its loadings "
      "are 0.\n";
  // In the log, the warning sits between the history and the loadings.
  EXPECT_EQ(w.log.substr(0, kHistory.size() + warning.size()), kHistory + warning);
  EXPECT_EQ(w.log.substr(kHistory.size() + warning.size(), 6), "\n\nLoad");
  // The screen has no history, so its output opens with the warning.
  EXPECT_EQ(w.screen.substr(0, warning.size() + 6), warning + "\n\nLoad");
}

TEST(Report, HeaderGoesToTheLogAndTheScreenWithTheirOwnOpenings) {
  // With no selection, the header prints "none".
  RunInfo run{"/data/poll.txt", std::nullopt};
  PeriodTable table;
  table.records = 12;
  table.labels = {"a", "b", "c"};
  std::ostringstream log, screen;
  WriteHeader(log, ReportTo::kLog, run, Annual(), table, true);
  WriteHeader(screen, ReportTo::kScreen, run, Annual(), table, true);
  // The header takes its series count from the table's labels (3) and its record count from
  // records. The annual window of 1990 to 1991 gives 2 time points.
  const std::string items =
      "Estimation Report for File: /data/poll.txt\n\n\nCase Selection Criterion: none\n"
      "12 records after date scan\n\nPeriod 1990 to 1991 Time Points: 2\n\nNumber of Series: 3\n"
      "\nExponential Smoothing: On";
  EXPECT_EQ(log.str(), items);
  EXPECT_EQ(screen.str(), "\n\n\n\nZLEVO64 Output Begins " + kHyphens73 + "\n" + items);

  // Months and quarters show the first and last of the window.
  Expected<PeriodLayout> monthly = LayOutPeriods('m', 1, {1990, 3, 1}, {1991, 2, 1});
  ASSERT_TRUE(monthly.ok());
  run.selection = "topic=1 and year<3";
  std::ostringstream monthlyLog;
  WriteHeader(monthlyLog, ReportTo::kLog, run, *monthly, table, false);
  EXPECT_EQ(monthlyLog.str(),
            "Estimation Report for File: /data/poll.txt\n\n\nCase Selection Criterion: topic=1 and year<3\n"
            "12 records after date scan\n\nPeriod: 1990.3 to 1991.2 12 Time Points\n\nNumber of Series: 3\n"
            "\nExponential Smoothing: Off");
}

TEST(Report, WritesTheSameWhateverTheStreamWasSetToAndLeavesItSo) {
  // A front end's console may carry any format; the report neither depends
  // on it nor changes it.
  const Estimation e = FinishedRun();
  const PeriodLayout layout = Annual();
  PeriodTable table;
  table.labels = {"a", "b", "c"};
  auto write = [&](std::ostream& o) {
    WriteHeader(o, ReportTo::kScreen, RunInfo{"x.txt", std::nullopt}, layout, table, true);
    WriteIterationLine(o, e.dimensions[0].history[0]);
    WriteDimension(o, ReportTo::kScreen, e, 1);
    WriteSeries(o, e, layout);
  };
  std::ostringstream plain, odd;
  write(plain);
  odd << std::scientific << std::right << std::showpos << std::setprecision(9) << std::setfill('*');
  // The flags are saved before writing so the test can check that the writers left them unchanged.
  const std::ios::fmtflags flags = odd.flags();
  write(odd);
  EXPECT_EQ(odd.str(), plain.str());
  EXPECT_EQ(odd.flags(), flags);
  EXPECT_EQ(odd.precision(), 9);
  EXPECT_EQ(odd.fill(), '*');
}

TEST(Report, AFieldThatFillsItsWidthIsFollowedByABlank) {
  // Cases have 5 places, loadings and the mean 9: a wider (or as wide) text
  // would run into the next field, as "100000.866" did.
  struct Case {
    int cases;
    float loading;
    double mean;
    const char* line;
  };
  // A count of 9999 is one short of the five places. 10000 fills them and 100000 overflows them,
  // and both are still followed by one blank. The mean 12345.678 fills its nine places, and
  // -123456.789 overflows them.
  const Case cases[] = {
      {9999, 0.866f, 45.5, "1   wide            9999 0.866    0.000    45.500   5.125       \n"},
      {10000, 0.866f, 45.5, "1   wide            10000 0.866    0.000    45.500   5.125       \n"},
      {100000, 0.866f, 45.5, "1   wide            100000 0.866    0.000    45.500   5.125       \n"},
      {100000, -0.866f, 12345.678, "1   wide            100000 -0.866   0.000    12345.678 5.125       \n"},
      {12, 0.5f, -123456.789, "1   wide            12   0.500    0.000    -123456.789 5.125       \n"},
  };
  for (const Case& c : cases) {
    Estimation e = FinishedRun();
    e.series = {{"wide", c.cases, {c.loading, 0.0f}, c.mean, 5.125}};
    const std::string log = WriteEnd(e, 1).log;
    // Each line is looked for right under the log's 60-hyphen rule, where the single series
    // stands.
    EXPECT_NE(log.find(kHyphens60 + "\n" + c.line), std::string::npos) << c.line << "\n" << log;
  }
}

TEST(Report, IterationLineHasItsHeadingOnTheFirstIterationOnly) {
  const Estimation e = FinishedRun();
  std::ostringstream screen;
  WriteIterationLine(screen, e.dimensions[0].history[0]);
  WriteIterationLine(screen, e.dimensions[0].history[1]);
  // Both lines go to one stream, and the heading appears only before the first.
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
  // The keys are cases x loading. The first case gives 5, 5, 5, 5, so all tie and keep series
  // order. The second gives -4.5, 1.8 and 2.7, which ranks 3, 2, 1.
  const Case cases[] = {
      {"equal keys keep series order", {10, 5, 10, 20}, {0.5f, 1.0f, 0.5f, 0.25f}, {1, 2, 3, 4}},
      {"running against the Mood comes last", {5, 9, 3}, {-0.9f, 0.2f, 0.9f}, {3, 2, 1}},
      // 3 x 0.1f rounds to 0.3f in single precision; in double it would rank
      // below 1 x 0.3f.
      {"the key is a single-precision product", {3, 1}, {0.1f, 0.3f}, {1, 2}},
      {"undefined loadings go last in series order", {4, 4, 4}, {nan, 0.1f, nan}, {2, 1, 3}},
  };
  for (const Case& c : cases) {
    Estimation e;
    for (std::size_t v = 0; v < c.cases.size(); ++v) {
      e.series.push_back({"s", c.cases[v], {c.loadings[v], 0.0f}, 0.0, 0.0});
    }
    EXPECT_EQ(LoadingsOrder(e), c.order) << c.name;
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
  // Only annual, monthly and quarterly lines pad the first Mood to nine places; daily and
  // multi-year lines do not. Five significant digits turn 101.234567 into 101.23 and 1234567 into
  // 1.2346e+06.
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
    const int n = static_cast<int>(c.last.size());
    // A one-period window is laid out first, on 1 November 1990, 1 October 1990 for quarters, or 3
    // March 2001 for days.
    Date first{1990, 11, 1}, last{1990, 11, 1};
    if (c.interval == 'q') first = last = {1990, 10, 1};
    if (c.interval == 'd') first = last = {2001, 3, 3};
    Expected<PeriodLayout> layout = LayOutPeriods(c.interval, c.interval == 'o' ? 4 : 1, first, last);
    ASSERT_TRUE(layout.ok()) << c.name;
    // Stretch the one-period window to the case's periods.
    layout->nperiods = n;
    layout->period = {0};
    layout->period.insert(layout->period.end(), c.period.begin(), c.period.end());
    layout->MorQ = {0};
    layout->MorQ.insert(layout->MorQ.end(), c.morq.begin(), c.morq.end());
    Estimation e;
    e.dimensions.resize(static_cast<std::size_t>(c.npass));
    for (DimensionResult& d : e.dimensions) d.mood.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int t = 1; t <= n; ++t) {
      const std::size_t j = static_cast<std::size_t>(t);
      // With two dimensions, first fills Mood(1) and last fills Mood(2). With one, last alone
      // fills the Mood.
      if (c.npass == 2) {
        e.dimensions[0].mood[j] = c.first[j - 1];
        e.dimensions[1].mood[j] = c.last[j - 1];
      } else {
        e.dimensions[0].mood[j] = c.last[j - 1];
      }
    }
    std::ostringstream csv;
    WriteSeries(csv, e, *layout);
    EXPECT_EQ(csv.str(), c.csv) << c.name;
  }
}

}  // namespace
