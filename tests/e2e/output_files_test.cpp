// The csv and the log are whole or absent: a run that cannot create or write
// them ends with status 6 and leaves earlier results as they were, a run
// killed halfway leaves them as well, and no temporary file is left that
// looks like a result. A run replaces only its own earlier outputs: never a
// user's file of an output name, a write-protected file, or anything a link
// planted in the folder points at.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSeconds = 20;
const std::string kOldCsv = "Year,Mood\n1990,   100.00\n";
const std::string kOldLog = "Estimation Report for File: poll.txt\n\nthe report of an earlier run\n";
const std::string kOldSvg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg>an earlier chart</svg>\n";

// Annual periods, both dates, one dimension, smoothing, then the root answer.
std::string Answers(const std::string& root) { return "poll.txt\na\ny\ny\n1\ny\n" + root + "\n"; }

// Everything but the input and the root, for a Stata file.
const std::vector<std::string> kAllButRoot = {"-q", "-a", "a", "-s", "", "-f", "earliest", "-t",
                                              "latest", "-n", "1", "--smoothing", "on"};

std::vector<std::string> Args(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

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

// Enough series that the report on the screen overfills a small pipe.
std::string ManySeries() {
  std::string records;
  for (int k = 0; k < 800; ++k) {
    for (int y = 1990; y <= 1993; ++y) {
      records += 'q';
      records += std::to_string(1000 + k) + " 6/1/" + std::to_string(y) + " " +
                 std::to_string(50 + (k * 7 + y * 3) % 13) + " 100\n";
    }
  }
  return records;
}

unsigned Mode(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st.st_mode & 07777;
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

// Outputs get the permissions of any new file (0666 less the umask), as
// they did when they were opened by name.
TEST(OutputFiles, NewOutputsTakeThePermissionsTheUmaskLeaves) {
  for (const auto& [mask, mode] : {std::pair{022, 0644u}, std::pair{027, 0640u}, std::pair{0, 0666u}}) {
    SCOPED_TRACE(mask);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    ChildOptions options;
    options.umask = mask;
    options.args = {"--plot"};
    Child child(run.dir, Answers("y"), options);
    ASSERT_TRUE(child.Finish(kSeconds));
    ASSERT_EQ(child.status(), 0) << child.screen();
    for (const char* name : {"poll.csv", "poll.log", "poll.svg"}) EXPECT_EQ(Mode(run.dir / name), mode) << name;
  }
}

// Each run writes outputs that the next one, of another interval or number
// of dimensions, knows for its own and replaces without a question: the
// csv's first line of every interval and dimension count, the log's, the
// chart's, the document's, the loadings' and the bands file's.
TEST(OutputFiles, EveryKindOfRunReplacesTheOutputsOfTheOneBefore) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  const std::vector<std::vector<std::string>> kinds = {
      {"-a", "a", "-n", "1"}, {"-a", "a", "-n", "2"}, {"-a", "q", "-n", "1"},
      {"-a", "q", "-n", "2"}, {"-a", "m", "-n", "1"}, {"-a", "m", "-n", "2"},
      {"-a", "d", "-n", "1"}, {"-a", "d", "-n", "2"}, {"--multiple", "3", "-n", "1"},
      {"--multiple", "3", "-n", "2"}, {"-a", "a", "-n", "1"}};
  std::string before;
  for (const auto& kind : kinds) {
    std::vector<std::string> args = {"poll.txt", "-q", "--plot", "--smoothing", "on", "--root",
                                     "mood", "--json", "--loadings", "--bootstrap", "2"};
    args.insert(args.end(), kind.begin(), kind.end());
    if (kind[1] == "d") {
      args.insert(args.end(), {"-f", "1995-01-01", "-t", "1996-12-31"});
    } else {
      args.insert(args.end(), {"-f", "earliest", "-t", "latest"});
    }
    run.RunWith(args, "");
    const std::string header = run.Lines("mood.csv").empty() ? "" : run.Lines("mood.csv")[0];
    EXPECT_EQ(run.status, 0) << kind[1] << " " << kind[3] << " after " << before << "\n"
                             << run.Text("screen.txt");
    before = header;
  }
  EXPECT_EQ(before, "Year,Mood");
}

TEST(OutputFiles, AFileThatCannotBeCreatedOrWrittenEndsTheRunWithStatus6) {
  struct Case {
    const char* what;
    std::string root;
    std::string said;
    bool estimated;  // the failure shows only after the estimation
    long long fileSizeLimit = -1;
  };
  // Each fails for every user, root too, whom folder permissions would not stop.
  const std::string longRoot(300, 'r');  // beyond the 255 bytes of a name
  const Case cases[] = {
      {"a name too long for the file system", longRoot,
       "\nUnable to create the output file " + longRoot + ".csv: File name too long\n", false},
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

// A write-protected earlier output stays as it is, protection included, and
// the run stops before the estimation.
TEST(OutputFiles, AWriteProtectedEarlierOutputIsLeftAndTheRunEndsWithStatus6) {
  for (const char* name : {"poll.csv", "poll.log", "poll.svg"}) {
    SCOPED_TRACE(name);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    WriteOldResults(run);
    std::ofstream(run.dir / "poll.svg", std::ios::binary) << kOldSvg;
    fs::permissions(run.dir / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::set<std::string> before = Files(run);
    const std::string protectedText = run.Text(name);

    ChildOptions options;
    options.args = {"--plot"};
    Child child(run.dir, Answers("y"), options);
    ASSERT_TRUE(child.Finish(kSeconds));
    EXPECT_EQ(child.status(), 6) << child.screen();
    EXPECT_NE(child.screen().find("\nThe output file " + std::string(name) +
                                  " is write-protected; it is left as it is.\n"),
              std::string::npos)
        << child.screen();
    EXPECT_EQ(child.screen().find("ZLEVO64 Output Begins"), std::string::npos);
    EXPECT_EQ(Files(run), before);
    EXPECT_EQ(run.Text(name), protectedText);
    EXPECT_EQ(Mode(run.dir / name), 0444u);
    EXPECT_EQ(run.Text("poll.csv"), kOldCsv);
    EXPECT_EQ(run.Text("poll.log"), kOldLog);
  }
}

// A Stata file poll.dta beside the user's own poll.csv: the suggested root
// poll would have the output series replace it. Only --overwrite lets it;
// likewise a link at an output name, which is replaced, never written
// through.
TEST(OutputFiles, AFileAtAnOutputNameThatNoRunWroteIsReplacedOnlyWithOverwrite) {
  const std::string userCsv = "varname,date,value,n\nspend,3/1/1990,50,1000\n";
  const std::string target = "a file elsewhere that poll.log links to\n";
  const std::string refusedCsv =
      "The file poll.csv exists and is not an output of this program (--overwrite would replace "
      "it)";
  const std::string refusedLog =
      "The file poll.log exists and is not an output of this program (--overwrite would replace "
      "it)";
  struct Case {
    const char* what;
    bool linkAtLog;  // poll.log is a link to ../target.txt instead of poll.csv being data
    std::vector<std::string> args;
    const char* answers;
    int status;
    std::string said;
    bool replaced;  // the run's outputs are poll.csv and poll.log
  };
  const std::string dialog = "poll.dta\na\nn\ny\ny\n1\ny\ny\n";
  const std::vector<Case> cases = {
      {"dialog, the suggested root", false, {}, "other\n", 0,
       "\n" + refusedCsv + "; please choose another root name.\nEnter another root name: ", false},
      {"--root", false, Args({"poll.dta", "--root", "poll"}, kAllButRoot), "", 2,
       "\n" + refusedCsv + "; --root poll is refused.\n", false},
      {"--root and --overwrite", false, Args({"poll.dta", "--root", "poll", "--overwrite"}, kAllButRoot),
       "", 0, "Output data file is: poll.csv\n", true},
      {"a link at the log's name", true, Args({"poll.dta", "--root", "poll"}, kAllButRoot), "", 2,
       "\n" + refusedLog + "; --root poll is refused.\n", false},
      {"a link at the log's name, --overwrite", true,
       Args({"poll.dta", "--root", "poll", "--overwrite"}, kAllButRoot), "", 0,
       "Output log  file is: poll.log\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    fs::create_directory(run.dir / "data");
    std::ofstream(run.dir / "target.txt", std::ios::binary) << target;
    const fs::path data = run.dir / "data";
    fs::copy_file(fs::path(ZLEVO_SOURCE_DIR) / "tests/data/stata/records-v114-lsf.dta", data / "poll.dta");
    if (c.linkAtLog) {
      fs::create_symlink("../target.txt", data / "poll.log");
    } else {
      std::ofstream(data / "poll.csv", std::ios::binary) << userCsv;
    }
    ChildOptions options;
    options.args = c.args;
    Child child(data, c.args.empty() ? dialog + c.answers : std::string(c.answers), options);
    ASSERT_TRUE(child.Finish(kSeconds));
    EXPECT_EQ(child.status(), c.status) << child.screen();
    EXPECT_NE(child.screen().find(c.said), std::string::npos) << child.screen();
    EXPECT_EQ(run.Text("target.txt"), target);
    if (c.status != 0) {
      EXPECT_EQ(child.screen().find("ZLEVO64 Output Begins"), std::string::npos);
    }
    if (c.replaced) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "poll.log")));
      EXPECT_TRUE(run.Text("data/poll.csv").starts_with("Year,Mood\n"));
      EXPECT_TRUE(run.Text("data/poll.log").starts_with("Estimation Report for File: poll.dta\n"));
      continue;
    }
    if (c.linkAtLog) {
      EXPECT_TRUE(fs::is_symlink(data / "poll.log"));
      EXPECT_FALSE(fs::exists(data / "poll.csv"));
    } else {
      EXPECT_EQ(run.Text("data/poll.csv"), userCsv);
      EXPECT_FALSE(fs::exists(data / "poll.log"));
    }
    EXPECT_EQ(fs::exists(data / "other.csv"), c.status == 0);
  }
}

// Links planted at the names the temporaries had before they were random
// (the output's name, ".tmp-" and the process id) are not followed: what
// they point at stays as it was, and the outputs are plain files.
TEST(OutputFiles, LinksPlantedAtTemporaryNamesAreNotFollowed) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  const std::string target = "the user's own file, which a planted link points at\n";
  std::ofstream(run.dir / "target.txt", std::ios::binary) << target;
  ChildOptions options;
  options.inputPipe = true;
  options.args = {"--plot"};
  Child child(run.dir, "poll.txt\na\ny\ny\n1\ny\n", options);
  ASSERT_TRUE(child.ReadUntil("as root name for output file?", kSeconds)) << child.screen();
  const std::string pid = std::to_string(child.pid());
  std::vector<fs::path> links;
  for (const char* output : {"poll.csv", "poll.log", "poll.svg"}) {
    links.push_back(run.dir / (std::string(output) + ".tmp-" + pid));
    fs::create_symlink(run.dir / "target.txt", links.back());
  }
  ASSERT_TRUE(child.Send("y\n", kSeconds));
  child.CloseInput();
  ASSERT_TRUE(child.Finish(kSeconds));
  ASSERT_EQ(child.status(), 0) << child.screen();

  EXPECT_EQ(run.Text("target.txt"), target);
  for (const fs::path& link : links) {
    EXPECT_TRUE(fs::is_symlink(link)) << link;
    EXPECT_EQ(fs::read_symlink(link), run.dir / "target.txt");
  }
  for (const char* output : {"poll.csv", "poll.log", "poll.svg"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(run.dir / output))) << output;
  }
  EXPECT_EQ(run.Lines("poll.csv").size(), 31u);
}

// Killed while it writes its report, a run leaves the earlier results as
// they were; what it leaves of its own does not end in .csv or .log.
TEST(OutputFiles, ARunKilledHalfwayLeavesEarlierResultsIntact) {
  ProgramRun run;
  // Once the test stops reading the screen, the run stops inside the
  // estimation report, after the output files are opened and before they
  // are complete.
  std::ofstream(run.dir / "poll.txt") << ManySeries();
  WriteOldResults(run);

  ChildOptions options;
  options.pipeSize = 4096;
  Child child(run.dir, Answers("y"), options);
  ASSERT_TRUE(child.ReadUntil(
      "as root name for output file? Enter y to accept or another name to change.\n", kSeconds))
      << child.screen();
  auto temporary = [&run] {
    for (const std::string& name : Files(run)) {
      if (name.starts_with("poll.csv.tmp-")) return true;
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!temporary() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(temporary()) << "the csv is not written under a temporary name";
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

TEST(OutputFiles, WhenOnlyTheChartFailsNoOutputReplacesAnEarlierOne) {
  // A chart file four times the size of the log: a limit between the two
  // lets the csv and the log be written whole and stops the chart.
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

// A screen that goes away early (`zlevo64 ... | head`) does not end the run:
// its files are written whole, exactly as with the screen read to the end.
TEST(OutputFiles, AClosedScreenStillGivesWholeFilesAndStatus0) {
  ProgramRun reference, run;
  for (ProgramRun* r : {&reference, &run}) std::ofstream(r->dir / "poll.txt") << ManySeries();
  const std::vector<std::string> args = {"poll.txt", "-a", "a", "-f", "earliest", "-t", "latest",
                                         "-n", "2", "--smoothing", "on", "--root", "poll", "--plot"};
  reference.RunWith(args, "");
  ASSERT_EQ(reference.status, 0) << reference.Text("screen.txt");

  ChildOptions options;
  options.pipeSize = 4096;
  options.args = args;
  Child child(run.dir, "", options);
  ASSERT_TRUE(child.ReadUntil("Zlevo64 for Macintosh", kSeconds)) << child.screen();
  child.CloseScreen();
  ASSERT_TRUE(child.Finish(kSeconds));
  EXPECT_EQ(child.signal(), 0);
  EXPECT_EQ(child.status(), 0);
  EXPECT_EQ(Files(run), (std::set<std::string>{"poll.csv", "poll.log", "poll.svg", "poll.txt"}));
  for (const char* name : {"poll.csv", "poll.log", "poll.svg"}) {
    EXPECT_EQ(run.Text(name), reference.Text(name)) << name;
  }
}

}  // namespace
