/*
 * Runs the whole program end to end through ProgramRun. Each test places an input file in the run
 * directory, feeds scripted answers as one block of standard input, then checks the exit status
 * and the csv, log and screen text left behind. The first test covers every interval plus a
 * two-dimension run. The others check that a clashing output name is turned aside, that an empty
 * window ends without output, and that a three-year input gives exact text worked out by hand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

TEST(EndToEnd, CompletesARunForEveryIntervalAndForTwoDimensions) {
  struct Case {
    const char* name;
    const char* answers;  // after the input file name
    const char* heading;
    std::size_t lines;    // heading and one line per period
    const char* firstLine;
    int dimensions;
  };
  // Each line count is the heading plus the periods: 2010 has 365 days, so 366; 2000 to 2004 holds
  // 60 months, so 61; ten years of quarters give 41; the annual runs start in 1990 and give 31, so
  // the example spans 30 years, which five-year periods cut into 6, so 7.
  const Case cases[] = {
      {"daily, 2010", "d\nn\n2010\n1\n1\nn\n2010\n12\n31\n1\ny\ny\n", "Date,Mood", 366, "2010/1/1, ", 1},
      {"monthly, 2000 to 2004", "m\nn\n2000\n1\nn\n2004\n12\n1\ny\ny\n", "Year,Month,Mood", 61, "2000, 1, ",
       1},
      {"quarterly, 2000 to 2009", "q\nn\n2000\n1\nn\n2009\n4\n1\nn\ny\n", "Year,Quarter,Mood", 41,
       "2000, 1, ", 1},
      {"annual", "a\ny\ny\n1\ny\ny\n", "Year,Mood", 31, "1990, ", 1},
      {"five years", "o\n5\ny\ny\n1\ny\ny\n", "FirstYear,LastYear,Mood", 7, "1990, 1994, ", 1},
      {"two dimensions", "a\ny\ny\n2\ny\ny\n", "Year,Mood(1),Mood(2)", 31, "1990, ", 2},
  };
  for (const Case& c : cases) {
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    const std::string input = run.Text("poll.txt");
    run.Run(std::string("poll.txt\n") + c.answers);
    ASSERT_EQ(run.status, 0) << c.name << "\n" << run.Text("screen.txt");
    const auto csv = run.Lines("poll.csv");
    // Asserted rather than expected, because csv[0] and csv[1] below need the list to hold at
    // least two lines.
    ASSERT_EQ(csv.size(), c.lines) << c.name;
    EXPECT_EQ(csv[0], c.heading) << c.name;
    // rfind from position 0 can only match at the start, so this is a prefix test on the first
    // period and its separator, leaving the Mood value unchecked.
    EXPECT_EQ(csv[1].rfind(c.firstLine, 0), 0u) << c.name << ": " << csv[1];
    for (const std::string& line : csv) {
      EXPECT_EQ(line.find("nan"), std::string::npos) << c.name << ": " << line;
    }
    const std::string log = run.Text("poll.log");
    for (int p = 1; p <= 2; ++p) {
      // Dimension p must be reported exactly when p is within the case's dimensions, so a
      // one-dimension run that also reports dimension 2 fails.
      const bool expected = p <= c.dimensions;
      EXPECT_EQ(log.find("Variance Accounting for Dimension " + std::to_string(p)) != std::string::npos,
                expected)
          << c.name;
    }
    EXPECT_EQ(run.Text("poll.txt"), input) << c.name;
    const std::string screen = run.Text("screen.txt");
    EXPECT_NE(screen.find("Output data file is: poll.csv\nOutput log  file is: poll.log\n"),
              std::string::npos)
        << c.name;
  }
}

TEST(EndToEnd, LeavesAnInputNamedLikeAnOutputFileAlone) {
  ProgramRun run;
  // A text file whose name ends like the log (a .csv name is read as csv).
  run.Bring("examples/poll.txt", "poll.log");
  const std::string input = run.Text("poll.log");
  // The answers match the annual case and end with "result". Since poll.log may not be written
  // over, that name is taken for the output, so result.csv gets the annual 31 lines and no
  // poll.csv appears.
  run.Run("poll.log\na\ny\ny\n1\ny\ny\nresult\n");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  EXPECT_EQ(run.Text("poll.log"), input);
  EXPECT_FALSE(std::filesystem::exists(run.dir / "poll.csv"));
  EXPECT_EQ(run.Lines("result.csv").size(), 31u);
  EXPECT_NE(run.Text("screen.txt").find("would replace the input file"), std::string::npos);
}

TEST(EndToEnd, StopsWithoutOutputWhenTheWindowHoldsNothing) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  run.Run("poll.txt\na\nn\n2030\ny\n1\ny\ny\n");  // first date after the last: asked again
  EXPECT_EQ(run.status, 3);                      // ... and the answers run out
  // A daily window of 1 and 2 January 1990 holds no reading, so the run stops with status 5 before
  // writing either output file.
  run.Run("poll.txt\nd\nn\n1990\n1\n1\nn\n1990\n1\n2\n1\ny\ny\n");
  EXPECT_EQ(run.status, 5) << run.Text("screen.txt");
  EXPECT_FALSE(std::filesystem::exists(run.dir / "poll.log"));
  EXPECT_FALSE(std::filesystem::exists(run.dir / "poll.csv"));
}

// Two series over three years, worked out by hand from the method's
// description in tests/e2e/tiny_by_hand.py, which prints every step: the
// period table (econ 40, 50, 60 with 2002 pooled from 48 on 1000 cases and
// 54 on 500; trust 55, 62, 64), the rescaled readings, the forward and
// backward rows (100, 117.504, 127.554 and 100.102, 117.576, 127.554), the
// correlations 0.98791 and 0.98805 with the Mood, and its final scale. With
// three readings a series never holds the iterations up, so one iteration
// converges.
TEST(EndToEnd, ReportsATinyRunAsWorkedOutByHand) {
  ProgramRun run;
  {
    // Econ's two 2002 readings pool by case count, (48·1000 + 54·500) / 1500 = 50, giving 40, 50,
    // 60: mean 50, and deviation sqrt(200/3) = 8.165 dividing by 3, not 2. Trust's 55, 62, 64 give
    // 60.333 and 3.859 the same way.
    std::ofstream(run.dir / "tiny.txt") << "varname date value ncases\n"
                                           "econ 3/1/2001 40 1000\n"
                                           "econ 4/1/2002 48 1000\n"
                                           "econ 9/1/2002 54 500\n"
                                           "econ 5/1/2003 60 1000\n"
                                           "trust 2/1/2001 55 800\n"
                                           "trust 2/1/2002 62 800\n"
                                           "trust 8/1/2003 64 1200\n";
  }
  // Smoothing off: one dimension, both dates accepted.
  run.Run("tiny.txt\na\ny\ny\n1\nn\ny\n");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  // The eigenvalue equals the squared correlations summed, 0.98791² + 0.98805² ≈ 1.952, out of 2
  // for two series, hence 97.61 %. The scale mean 55.17 is the mean of the three Mood values in
  // the csv.
  const std::string log =
      "Estimation Report for File: tiny.txt\n"
      "\n"
      "\n"
      "Case Selection Criterion: none\n"
      "7 records after date scan\n"
      "\n"
      "Period 2001 to 2003 Time Points: 3\n"
      "\n"
      "Number of Series: 2\n"
      "\n"
      "Exponential Smoothing: Off \n"
      "\n"
      "Iteration History: Dimension  1\n"
      "\n"
      "                                        Forward      Backward\n"
      "Iter Converge    Crit    Reliability    Smoothing    Smoothing\n"
      "-------------------------------------------------------------------------\n"
      "1       0.00000    0.001      1.000      1.000      1.000      \n"
      "\n"
      "\n"
      "Loadings and descriptive variable information\n"
      "\n"
      "                        Dim 1   Dim 2\n"
      "No.  Variable    Cases    Loading Loading        Mean Std Deviation\n"
      "------------------------------------------------------------\n"
      "2   trust           3    0.988    0.000    60.333   3.859       \n"
      "1   econ            3    0.988    0.000    50.000   8.165       \n"
      "\n"
      "\n"
      "Scale Metric Information:\n"
      "-------------------------\n"
      "Mean:          55.17 \n"
      "Std Deviation: 6.01  \n"
      "\n"
      "\n"
      "\n"
      "Variance Accounting for Dimension 1\n"
      "--------------------\n"
      "Eigenvalue Estimate       1.95  \n"
      "of maximum possible       2.00  \n"
      "Variance Explained:      97.61 %\n";
  const std::string csv =
      "Year,Mood\n"
      "2001,   47.235\n"
      "2002,   56.485\n"
      "2003,   61.782\n";
  // Whole-text equality: any change of spacing, rounding or trailing blank in either file fails.
  EXPECT_EQ(run.Text("tiny.log"), log);
  EXPECT_EQ(run.Text("tiny.csv"), csv);
}

}  // namespace
