// The csv and the log are whole or absent: a run that cannot create or write
// them ends with status 6 and leaves earlier results as they were, a run
// killed halfway leaves them as well, and no temporary file is left that
// looks like a result.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "child_process.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 20;
const std::string kOldCsv = "Year,Mood\n1990,   100.00\n";
const std::string kOldLog = "the report of an earlier run\n";

// Annual periods, both dates, one dimension, smoothing, then the root answer.
std::string Answers(const std::string& root) { return "poll.txt\na\ny\ny\n1\ny\n" + root + "\n"; }

void WriteOldResults(const ProgramRun& run) {
  std::ofstream(run.dir / "poll.csv", std::ios::binary) << kOldCsv;
  std::ofstream(run.dir / "poll.log", std::ios::binary) << kOldLog;
}

// The names in the run's folder, the child's home and answers aside.
std::set<std::string> Files(const ProgramRun& run) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(run.dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "home" && name != "answers.txt") names.insert(name);
  }
  return names;
}

TEST(OutputFiles, ACompleteRunReplacesEarlierResultsAndLeavesNoTemporaryFile) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  WriteOldResults(run);
  Child child(run.dir, Answers("y"));
  ASSERT_TRUE(child.Finish(kSeconds));
  ASSERT_EQ(child.status(), 0) << child.screen();
  EXPECT_EQ(Files(run), (std::set<std::string>{"poll.csv", "poll.log", "poll.txt"}));
  EXPECT_EQ(run.Lines("poll.csv").size(), 31u);
  EXPECT_TRUE(run.Text("poll.log").starts_with("Estimation Report for File: poll.txt\n"));
  // The report names the files by their own names.
  EXPECT_NE(
      child.screen().find("\n\nOutput data file is: poll.csv\nOutput log  file is: poll.log\n"),
      std::string::npos);
}

TEST(OutputFiles, AFileThatCannotBeCreatedOrWrittenEndsTheRunWithStatus6) {
  struct Case {
    const char* what;
    const char* root;
    std::string said;
    bool estimated;  // the failure shows only after the estimation
    long long fileSizeLimit = -1;
  };
  // Each fails for every user, root too, whom folder permissions would not stop.
  const Case cases[] = {
      {"a folder that does not exist", "missing/poll",
       "\nUnable to create the output file missing/poll.csv: No such file or directory\n", false},
      {"a file where the folder should be", "afile/poll",
       "\nUnable to create the output file afile/poll.csv: Not a directory\n", false},
      {"a folder of the log's name", "dir",
       "\nUnable to create the output file dir.log: it is a folder\n", false},
      {"a write that fails (a full disk)", "y",
       "\nUnable to write the output file poll.log (is the disk full?)\n"
       "No output file was saved; earlier files of these names are unchanged.\n",
       true, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    WriteOldResults(run);
    std::ofstream(run.dir / "afile") << "not a folder";
    fs::create_directory(run.dir / "dir.log");
    const std::set<std::string> before = Files(run);

    ChildOptions options;
    options.fileSizeLimit = c.fileSizeLimit;
    Child child(run.dir, Answers(c.root), options);
    ASSERT_TRUE(child.Finish(kSeconds));
    EXPECT_EQ(child.status(), 6) << child.screen();
    EXPECT_NE(child.screen().find(c.said), std::string::npos) << child.screen();
    EXPECT_EQ(child.screen().find("ZLEVO64 Output Begins") != std::string::npos, c.estimated);
    EXPECT_EQ(child.screen().find("Zlevo64 completed"), std::string::npos);
    EXPECT_EQ(Files(run), before);  // no temporary file left
    EXPECT_EQ(run.Text("poll.csv"), kOldCsv);
    EXPECT_EQ(run.Text("poll.log"), kOldLog);
  }
}

TEST(OutputFiles, WhenOnlyTheChartFailsNoOutputReplacesAnEarlierOne) {
  // A chart file four times the size of the log: a limit between the two
  // lets the csv and the log be written whole and stops the chart.
  const std::string kOldSvg = "<svg>an earlier chart</svg>\n";
  struct Case {
    const char* what;
    std::string said;
    bool estimated;
    long long fileSizeLimit = -1;
  };
  const Case cases[] = {
      {"the chart cannot be written (a full disk)",
       "\nUnable to write the output file poll.svg (is the disk full?)\n"
       "No output file was saved; earlier files of these names are unchanged.\n",
       true, 3000},
      {"a folder where the chart goes",
       "\nUnable to create the output file poll.svg: it is a folder\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    WriteOldResults(run);
    if (c.estimated) {
      std::ofstream(run.dir / "poll.svg", std::ios::binary) << kOldSvg;
    } else {
      fs::create_directory(run.dir / "poll.svg");
    }
    const std::set<std::string> before = Files(run);

    ChildOptions options;
    options.fileSizeLimit = c.fileSizeLimit;
    options.args = {"poll.txt", "-a", "a", "--from", "earliest", "--to", "latest", "-n", "1",
                    "--smoothing", "on", "-o", "poll", "--plot"};
    Child child(run.dir, "", options);
    ASSERT_TRUE(child.Finish(kSeconds));
    EXPECT_EQ(child.status(), 6) << child.screen();
    EXPECT_NE(child.screen().find(c.said), std::string::npos) << child.screen();
    EXPECT_EQ(child.screen().find("ZLEVO64 Output Begins") != std::string::npos, c.estimated);
    // Nothing says the run completed or names an output as written.
    EXPECT_EQ(child.screen().find("Zlevo64 completed"), std::string::npos);
    EXPECT_EQ(child.screen().find("Output data file is"), std::string::npos);
    EXPECT_EQ(Files(run), before);
    EXPECT_EQ(run.Text("poll.csv"), kOldCsv);
    EXPECT_EQ(run.Text("poll.log"), kOldLog);
    if (c.estimated) {
      EXPECT_EQ(run.Text("poll.svg"), kOldSvg);
    }
  }
}

// Killed while it writes its report, a run leaves the earlier results as
// they were; what it leaves of its own does not end in .csv or .log.
TEST(OutputFiles, ARunKilledHalfwayLeavesEarlierResultsIntact) {
  ProgramRun run;
  // Enough series that the report on the screen overfills a small pipe:
  // once the test stops reading the screen, the run stops inside the
  // estimation report, after the output files are opened and before they
  // are complete.
  std::string records;
  for (int k = 0; k < 800; ++k) {
    for (int y = 1990; y <= 1993; ++y) {
      records += 'q';
      records += std::to_string(1000 + k) + " 6/1/" + std::to_string(y) + " " +
                 std::to_string(50 + (k * 7 + y * 3) % 13) + " 100\n";
    }
  }
  std::ofstream(run.dir / "poll.txt") << records;
  WriteOldResults(run);

  ChildOptions options;
  options.pipeSize = 4096;
  Child child(run.dir, Answers("y"), options);
  ASSERT_TRUE(child.ReadUntil(
      "as root name for output file? Enter y to accept or another name to change.\n", kSeconds))
      << child.screen();
  const std::string temporary = "poll.csv.tmp-" + std::to_string(child.pid());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!fs::exists(run.dir / temporary) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(fs::exists(run.dir / temporary)) << "the csv is not written under a temporary name";
  child.Kill();
  ASSERT_EQ(child.signal(), SIGKILL) << "the run was not held before its end";

  EXPECT_EQ(run.Text("poll.csv"), kOldCsv);
  EXPECT_EQ(run.Text("poll.log"), kOldLog);
  for (const std::string& name : Files(run)) {
    if (name == "poll.txt" || name == "poll.csv" || name == "poll.log") continue;
    EXPECT_NE(name.find(".tmp-"), std::string::npos) << name;
    EXPECT_FALSE(name.ends_with(".csv") || name.ends_with(".log")) << name;
  }
}

}  // namespace
