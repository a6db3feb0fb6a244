// Runs of the built program with command-line options.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using Args = std::vector<std::string>;

// Counts every match of part in text, overlapping ones included, because each search resumes one
// character past the previous match: "aa" in "aaa" gives 2.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Each case runs the program twice on the same input: once through the dialog with typed answers,
// once with options, --quiet and no typed input. The .log and .csv of both runs must then be
// identical.
TEST(CommandLineRuns, GiveTheSameLogAndCsvAsTheDialog) {
  struct Case {
    const char* name;
    const char* answers;  // after the input file name
    Args options;         // after the input file name
  };
  const Case cases[] = {
      {"annual, all dates",
       "a\ny\ny\n1\ny\ny\n",
       {"--interval", "a", "--from", "earliest", "--to", "latest", "-n", "1", "--smoothing", "on",
        "--root", "poll"}},
      {"quarters, two dimensions, no smoothing",
       "q\nn\n1995\n2\nn\n2009\n3\n2\nn\nresult\n",
       {"-a", "q", "-f", "1995q2", "-t", "2009q3", "--dimensions", "2", "--smoothing", "off", "-o",
        "result"}},
      {"three years, the last one given",
       "o\n3\ny\nn\n2010\n1\ny\nresult\n",
       {"--multiple", "3", "-f", "earliest", "-t", "2010", "-n", "1", "--smoothing", "y", "-o",
        "result"}},
  };
  // Every case's options end with --root or -o and a name, which is why c.options.back() below is
  // the output root.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun dialog;
    dialog.Bring("examples/poll.txt", "poll.txt");
    // The dialog first asks for the input name, so the answers follow "poll.txt\n".
    dialog.Run(std::string("poll.txt\n") + c.answers);
    ASSERT_EQ(dialog.status, 0) << dialog.Text("screen.txt");

    ProgramRun scripted;
    scripted.Bring("examples/poll.txt", "poll.txt");
    Args args{"poll.txt", "--quiet"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    scripted.RunWith(args, "");
    ASSERT_EQ(scripted.status, 0) << scripted.Text("screen.txt") << scripted.Text("errors.txt");

    // The dialog's files must not be empty, so equality cannot pass on two missing files.
    const std::string root = c.options.back();
    for (const std::string& file : {root + ".log", root + ".csv"}) {
      EXPECT_FALSE(dialog.Text(file).empty()) << file;
      EXPECT_EQ(scripted.Text(file), dialog.Text(file)) << file;
    }
    // Nothing asked, nothing echoed, no note made.
    const std::string screen = scripted.Text("screen.txt");
    // A quiet scripted run must print none of the dialog's prompts.
    for (const char* prompt :
         {"Input Mac File Name", "Input d, m, q", "Enter y", "Enter 1 or 2", "Enter y/n"}) {
      EXPECT_EQ(screen.find(prompt), std::string::npos) << prompt;
    }
    // The echo of an input record appears on the dialog's screen but not on the quiet run's.
    EXPECT_EQ(screen.find("spend_more_health 1/18/1995"), std::string::npos);
    EXPECT_NE(dialog.Text("screen.txt").find("spend_more_health 1/18/1995"), std::string::npos);
    // A scripted run must not record its input under home as LastFile.txt.
    EXPECT_FALSE(std::filesystem::exists(scripted.dir / "home" / "LastFile.txt"));
    EXPECT_EQ(scripted.Text("errors.txt"), "");
  }
}

// The -a and -n options settle the interval and dimensions, so only the rest is typed. "y" accepts
// the first date, "n" and "2010" set the last one, and "y" and "y" accept smoothing and the root.
// That is why the date prompt appears twice and the interval and dimension prompts never.
TEST(CommandLineRuns, APartlyScriptedRunAsksTheRest) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  run.RunWith({"poll.txt", "-a", "a", "-n", "1"}, "y\nn\n2010\ny\ny\n");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  const std::string screen = run.Text("screen.txt");
  EXPECT_EQ(Count(screen, "Input d, m, q, a, or o: "), 0u);
  EXPECT_EQ(Count(screen, "Enter y to accept date: "), 2u);
  EXPECT_EQ(Count(screen, "Number of dimensions"), 0u);
  EXPECT_EQ(Count(screen, "Enter y/n for smoothing on : "), 1u);
  EXPECT_EQ(Count(screen, "as root name for output file?"), 1u);
  // The csv has 22 lines: one header plus the 21 years 1990 to 2010.
  EXPECT_EQ(run.Lines("poll.csv").size(), 22u);  // 1990 to 2010
}

// The input sits in a subfolder under a mixed-case name. The outputs go beside it, named from its
// stem (Data/Poll.csv), and the log quotes the name exactly as given.
TEST(CommandLineRuns, OpenANamedInputAsGivenWhateverItsCase) {
  ProgramRun run;
  std::filesystem::create_directory(run.dir / "Data");
  run.Bring("examples/poll.txt", "Data/Poll.TXT");
  run.RunWith({"Data/Poll.TXT", "-a", "a", "-f", "earliest", "-t", "latest", "-n", "1",
               "--smoothing", "on"},
              "y\n");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  // The csv has 31 lines: a header and 30 annual periods, the count the plot test also expects for
  // the full annual range.
  EXPECT_EQ(run.Lines("Data/Poll.csv").size(), 31u);
  EXPECT_NE(run.Text("Data/Poll.log").find("Estimation Report for File: Data/Poll.TXT"),
            std::string::npos);
}

// A bad option value ends the run with status 2 before any prompt or output. The message goes to
// errors.txt, and no csv is written.
TEST(CommandLineRuns, RefuseABadOptionBeforeAnythingElse) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  run.RunWith({"poll.txt", "--interval", "w"}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.Text("screen.txt"), "");
  EXPECT_NE(run.Text("errors.txt").find("--interval w: expected d, m, q, a or o"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(run.dir / "poll.csv"));

  // The same ProgramRun is reused, so --version and --help run in the same folder and must both
  // exit 0.
  run.RunWith({"--version"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.Text("screen.txt"), std::string("zlevo64 ") + ZLEVO_VERSION + "\n");
  run.RunWith({"--help"}, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.Text("screen.txt").find("--dimensions"), std::string::npos);
}

// The points of each Mood line: the path's move and line commands.
std::vector<std::size_t> PointsPerLine(const std::string& svg) {
  // Collects one entry per path of class "mood", counting the M and L commands in its d attribute
  // as that line's points.
  std::vector<std::size_t> points;
  for (std::size_t at = svg.find("<path class=\"mood\""); at != std::string::npos;
       at = svg.find("<path class=\"mood\"", at + 1)) {
    const std::size_t from = svg.find(" d=\"", at) + 4;
    const std::string d = svg.substr(from, svg.find('"', from) - from);
    points.push_back(Count(d, "M") + Count(d, "L"));
  }
  return points;
}

// Each case expects one Mood path per dimension, each with one point per period, and a csv with a
// header plus one line per period. Daily 2000 to 2003 is 4 × 365 + 1 leap day = 1461.
TEST(CommandLineRuns, PlotTheMoodAsWellFormedSvgWithOnePointPerPeriod) {
  struct Case {
    const char* name;
    Args options;
    std::size_t periods;
    std::vector<const char*> labels;  // on the time axis
    int dimensions;
  };
  const Case cases[] = {
      {"annual, one dimension", {"-a", "a", "-n", "1"}, 30, {">1990<", ">2015<", ">Year<"}, 1},
      {"quarterly, two dimensions",
       {"-a", "q", "-n", "2"},
       120,
       {">1990q1<", ">Quarter<", "Dimension 2"},
       2},
      {"daily",
       {"-a", "d", "-f", "2000-01-01", "-t", "2003-12-31", "-n", "1"},
       1461,
       {">Day<", "-01-"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    Args args{"poll.txt", "-q", "--plot", "--smoothing", "on", "--root", "mood"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The typed "y" answers accept the suggested dates where a case gives no -f and -t.
    run.RunWith(args, "y\ny\n");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");
    EXPECT_NE(run.Text("screen.txt").find("Output plot file is: mood.svg\n"), std::string::npos);
    const std::string svg = run.Text("mood.svg");
    EXPECT_EQ(PointsPerLine(svg),
              std::vector<std::size_t>(static_cast<std::size_t>(c.dimensions), c.periods));
    EXPECT_EQ(run.Lines("mood.csv").size(), c.periods + 1);
    for (const char* label : c.labels) EXPECT_NE(svg.find(label), std::string::npos) << label;
    EXPECT_NE(svg.find(">Mood</text>"), std::string::npos);
    // The XML check runs only when xmllint exists at that path; its exit status must be 0.
    if (std::filesystem::exists("/usr/bin/xmllint")) {
      const std::string check =
          "/usr/bin/xmllint --noout '" + (run.dir / "mood.svg").string() + "' 2>&1";
      EXPECT_EQ(std::system(check.c_str()), 0);
    }
  }
  // The skip comes after every case has been checked, so the plot assertions still count; it only
  // marks that the XML check was left out.
  if (!std::filesystem::exists("/usr/bin/xmllint")) GTEST_SKIP() << "xmllint is not installed";
}

// The example as a csv file with a topic column, every label quoted; the
// series chosen by topic must give the Mood that a text file of just those
// series gives.
TEST(CommandLineRuns, ReadACsvFileAndSelectItsCasesByAnyColumn) {
  // Rewrites poll.txt as a csv with a Topic column and quoted labels. It also writes subset.txt
  // holding the header and only the topic-1 lines, so both inputs should describe the same series.
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  std::istringstream lines(run.Text("poll.txt"));
  std::ostringstream csv, subset;
  csv << "\"VarName\",\"Date\",\"Value\",\"NCases\",\"Topic\"\n";
  std::set<std::string> chosen;
  std::string line;
  // The header is dropped from the csv, which has its own, but kept in the subset.
  std::getline(lines, line);  // the header
  subset << line << "\n";
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string label, date, value, count;
    fields >> label >> date >> value >> count;
    // rfind with position 0 is a starts-with test: labels beginning with "spend" or containing
    // "more" get topic 1.
    const bool spending = label.rfind("spend", 0) == 0 || label.find("more") != std::string::npos;
    csv << "\"" << label << "\"," << date << "," << value << "," << count << ","
        << (spending ? 1 : 2) << "\n";
    // The comma operator runs both the write and the insert under the one if.
    if (spending) subset << line << "\n", chosen.insert(label);
  }
  { std::ofstream(run.dir / "poll.csv") << csv.str(); }
  { std::ofstream(run.dir / "subset.txt") << subset.str(); }

  const Args options{"-q",     "-a", "a", "-f",          "earliest", "-t",
                     "latest", "-n", "1", "--smoothing", "on"};
  // Only the csv run selects cases; the text run reads subset.txt whole.
  Args fromCsv{"poll.csv", "--select", "topic = 1"};
  fromCsv.insert(fromCsv.end(), options.begin(), options.end());
  // The "y" accepts the suggested root, which for a csv input is poll-mood.
  run.RunWith(fromCsv, "y\n");  // accepts the suggested root
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");
  Args fromText{"subset.txt"};
  fromText.insert(fromText.end(), options.begin(), options.end());
  run.RunWith(fromText, "y\n");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");

  // poll.csv is the input: the output is poll-mood.
  EXPECT_EQ(run.Text("poll.csv"), csv.str());
  // Both runs must produce the same estimate. subset.txt writes subset.csv beside it, while
  // poll.csv writes poll-mood.csv so the input is not overwritten.
  EXPECT_EQ(run.Text("poll-mood.csv"), run.Text("subset.csv"));
  const std::string log = run.Text("poll-mood.log");
  EXPECT_NE(log.find("Case Selection Criterion: topic = 1\n"), std::string::npos) << log;
  // The series count in the log must equal the number of distinct topic-1 labels.
  EXPECT_NE(log.find("Number of Series: " + std::to_string(chosen.size()) + "\n"),
            std::string::npos)
      << log;
}

}  // namespace
