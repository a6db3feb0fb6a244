#include <gtest/gtest.h>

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
    ASSERT_EQ(csv.size(), c.lines) << c.name;
    EXPECT_EQ(csv[0], c.heading) << c.name;
    EXPECT_EQ(csv[1].rfind(c.firstLine, 0), 0u) << c.name << ": " << csv[1];
    for (const std::string& line : csv) {
      EXPECT_EQ(line.find("nan"), std::string::npos) << c.name << ": " << line;
    }
    const std::string log = run.Text("poll.log");
    for (int p = 1; p <= 2; ++p) {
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
  run.Run("poll.txt\nd\nn\n1990\n1\n1\nn\n1990\n1\n2\n1\ny\ny\n");
  EXPECT_EQ(run.status, 5) << run.Text("screen.txt");
  EXPECT_FALSE(std::filesystem::exists(run.dir / "poll.log"));
  EXPECT_FALSE(std::filesystem::exists(run.dir / "poll.csv"));
}

TEST(EndToEnd, MatchesTheGoldenReportOfATinyRun) {
  ProgramRun run;
  run.Bring("tests/data/e2e/tiny.txt", "tiny.txt");
  // Smoothing off: the smoothing search draws from the C library's random
  // numbers, which differ between platforms.
  run.Run("tiny.txt\na\ny\ny\n1\nn\ny\n");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  ProgramRun golden;
  golden.Bring("tests/data/e2e/tiny-golden.log", "tiny.log");
  golden.Bring("tests/data/e2e/tiny-golden.csv", "tiny.csv");
  for (const char* name : {"tiny.log", "tiny.csv"}) {
    const auto got = run.Lines(name);
    const auto want = golden.Lines(name);
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << name << " line " << i + 1;
    EXPECT_EQ(run.Text(name), golden.Text(name)) << name;
  }
}

}  // namespace
