// Runs with bootstrap bands: the same files whatever the number of threads,
// the full-sample results of a run without bands, the bands file beside
// the series, the report's section and the chart's areas, and the runs
// that are refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Takes `first` by value and appends `more`, so the result keeps `first`'s options ahead of
// `more`'s.
Args Joined(Args first, const Args& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

// The example, annual, all dates, smoothing on, root "mood", with `more`.
Args Example(const Args& more) {
  return Joined({"poll.txt", "-q", "-a", "a", "-f", "earliest", "-t", "latest", "--smoothing", "on",
                 "-o", "mood"},
                more);
}

// Splits at each comma with no quoting. A final empty field after a trailing comma is dropped,
// because getline fails once nothing is left. An empty line gives no fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) fields.push_back(f);
  return fields;
}

// Each resampling scheme runs three times: once with one thread and twice with two. The third run
// shows that a repeat gives the same files, and the first two show that the thread count does not
// change them.
TEST(BootstrapRuns, OneThreadOrTwoGiveTheSameFilesAndTheFullSampleStaysAsWithoutBands) {
  const char* files[] = {"mood.csv", "mood.log", "mood.svg", "mood-bands.csv"};
  for (const char* scheme : {"series", "readings"}) {
    SCOPED_TRACE(scheme);
    const Args common = {"-n", "2", "--plot", "--bootstrap", "60", "--resample", scheme};
    ProgramRun one, two, again;
    // Each run has its own folder, so each needs its own copy of the example.
    for (ProgramRun* run : {&one, &two, &again}) run->Bring("examples/poll.txt", "poll.txt");
    one.RunWith(Example(Joined(common, {"--threads", "1"})), "");
    two.RunWith(Example(Joined(common, {"--threads", "2"})), "");
    again.RunWith(Example(Joined(common, {"--threads", "2"})), "");
    for (ProgramRun* run : {&one, &two, &again}) {
      // On a failed status, the screen and error texts are printed so the cause is visible.
      ASSERT_EQ(run->status, 0) << run->Text("screen.txt") << run->Text("errors.txt");
      // Standard error is no terminal here: no progress line.
      EXPECT_EQ(run->Text("errors.txt"), "");
    }
    // Each file must be non-empty, or two empty outputs would pass as equal.
    for (const char* file : files) {
      EXPECT_FALSE(one.Text(file).empty()) << file;
      EXPECT_EQ(two.Text(file), one.Text(file)) << file;
      EXPECT_EQ(again.Text(file), one.Text(file)) << file;
    }

    // The full-sample estimation is the one of a run without bands: the
    // same series, and the same log up to the bands' section.
    ProgramRun plain;
    plain.Bring("examples/poll.txt", "poll.txt");
    // The plain run has neither --plot nor --bootstrap, so only its csv and log are compared.
    plain.RunWith(Example({"-n", "2"}), "");
    ASSERT_EQ(plain.status, 0);
    EXPECT_EQ(one.Text("mood.csv"), plain.Text("mood.csv"));
    const std::string log = one.Text("mood.log");
    EXPECT_TRUE(log.starts_with(plain.Text("mood.log")));
    // rfind with position 0 can only match at the start. So this checks that whatever follows the
    // plain log begins with the bands heading.
    EXPECT_EQ(log.substr(plain.Text("mood.log").size()).rfind("\n\nBootstrap Bands\n", 0), 0u);
  }
}

TEST(BootstrapRuns, TheBandsFileHoldsEachPeriodAsTheSeriesCsvWritesIt) {
  struct Case {
    const char* what;
    Args options;
    std::string header;
    std::size_t periods;
  };
  // The period counts follow from each window. Quarterly 2001q1 to 2005q4 is 5 years of 4
  // quarters, giving 20. Daily 1995-01-01 to 1996-12-31 is 365 + 366 = 731 days, since 1996 is a
  // leap year.
  const Case cases[] = {
      {"annual, one dimension", {"-a", "a", "-n", "1"}, "Year,Mood,Lower,Upper,StdError", 30},
      {"quarterly, two dimensions",
       {"-a", "q", "-n", "2", "-f", "2001q1", "-t", "2005q4"},
       "Year,Quarter,Mood(1),Lower(1),Upper(1),StdError(1),Mood(2),Lower(2),Upper(2),StdError(2)",
       20},
      {"daily", {"-a", "d", "-n", "1", "-f", "1995-01-01", "-t", "1996-12-31"},
       "Date,Mood,Lower,Upper,StdError", 731},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    Args args = Joined({"poll.txt", "-q", "--smoothing", "on", "-o", "mood", "--bootstrap", "40"},
                       c.options);
    // options[1] is the value after "-a". Only the annual case lacks its own -f and -t, so the
    // whole span is added here.
    if (c.options[1] == "a") args = Joined(args, {"-f", "earliest", "-t", "latest"});
    run.RunWith(args, "");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");
    const auto series = run.Lines("mood.csv");
    const auto bands = run.Lines("mood-bands.csv");
    // One line more than the periods, for the header.
    ASSERT_EQ(bands.size(), c.periods + 1);
    ASSERT_EQ(series.size(), bands.size());
    EXPECT_EQ(bands[0], c.header);
    const std::size_t dims = c.header.find("(2)") != std::string::npos ? 2 : 1;
    // The leading date columns are what remains after four columns per dimension. The quarterly
    // header has 10 fields, giving 10 − 8 = 2 (Year, Quarter). The annual header has 5 fields,
    // giving 5 − 4 = 1.
    const std::size_t dates = Fields(c.header).size() - 4 * dims;
    for (std::size_t i = 1; i < bands.size(); ++i) {
      const auto s = Fields(series[i]);
      const auto b = Fields(bands[i]);
      ASSERT_EQ(b.size(), dates + 4 * dims) << bands[i];
      for (std::size_t k = 0; k < dates; ++k) EXPECT_EQ(b[k], s[k]) << bands[i];
      for (std::size_t p = 0; p < dims; ++p) {
        // Each dimension's block of Mood, Lower, Upper and StdError starts 4 columns after the
        // previous one. For quarterly p = 1, at = 2 + 4 = 6, the Mood(2) column. The series csv
        // instead has one Mood column per dimension, at dates + p.
        const std::size_t at = dates + 4 * p;
        // The Mood as the series csv has it, inside a band of some width.
        EXPECT_EQ(std::stod(b[at]), std::stod(s[dates + p])) << bands[i];
        // Numbers are compared through stod, not as text.
        const double lower = std::stod(b[at + 1]), upper = std::stod(b[at + 2]);
        EXPECT_LT(lower, upper) << bands[i];
        EXPECT_GT(std::stod(b[at + 3]), 0.0) << bands[i];
      }
    }
  }
}

TEST(BootstrapRuns, TheReportSaysHowTheBandsWereMadeAndTheChartShadesThem) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  run.RunWith(Example({"-n", "2", "--plot", "--bootstrap", "50", "--resample", "readings", "--seed",
                       "7", "--level", "90"}),
              "");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");
  // The expected section stops just before the mean band width's value, so only the fixed part is
  // matched.
  const std::string section =
      "\n\nBootstrap Bands\n---------------\n"
      "Replicates:       50\n"
      "Resampled:        readings, redrawn from their case counts\n"
      "Seed:             7\n"
      "Level:            90 %\n"
      "\nDimension 1\n"
      "Replicates used:  50\n"
      "Left out:         0\n"
      "Mean band width:  ";
  const std::string log = run.Text("mood.log");
  const std::string screen = run.Text("screen.txt");
  EXPECT_NE(log.find(section), std::string::npos) << log.substr(log.size() - 600);
  EXPECT_NE(log.find("\nDimension 2\nReplicates used:  "), std::string::npos);
  // The screen must show the same section as the log.
  EXPECT_NE(screen.find(section), std::string::npos);
  EXPECT_NE(screen.find("Output bands file is: mood-bands.csv\n"), std::string::npos);

  // One area per dimension, each before the Mood lines it lies behind.
  const std::string svg = run.Text("mood.svg");
  const std::size_t band1 = svg.find("<path class=\"band\" data-dimension=\"1\"");
  const std::size_t band2 = svg.find("<path class=\"band\" data-dimension=\"2\"");
  const std::size_t line1 = svg.find("<path class=\"mood\" data-dimension=\"1\"");
  ASSERT_NE(band1, std::string::npos);
  ASSERT_NE(band2, std::string::npos);
  // The area of dimension 2 must come before the first Mood line, so it is drawn behind that line.
  EXPECT_LT(band2, line1);
  EXPECT_NE(svg.find("shaded: 90% band of 50 bootstrap replicates"), std::string::npos);
  // The area goes out along the upper bounds and back along the lower: 30
  // points each way, closed once.
  const std::size_t from = svg.find(" d=\"", band1) + 4;
  const std::string d = svg.substr(from, svg.find('"', from) - from);
  std::size_t points = 0;
  // Each M or L command is one point. 30 periods out along the upper bounds plus 30 back along the
  // lower gives 60.
  for (char ch : d) points += ch == 'M' || ch == 'L' ? 1 : 0;
  EXPECT_EQ(points, 60u);
  EXPECT_EQ(d.back(), 'Z');
  // The well-formedness check runs only where xmllint is installed. --noout prints nothing, and
  // the exit status alone decides.
  if (fs::exists("/usr/bin/xmllint")) {
    const std::string check = "/usr/bin/xmllint --noout '" + (run.dir / "mood.svg").string() + "' 2>&1";
    EXPECT_EQ(std::system(check.c_str()), 0);
  }
}

TEST(BootstrapRuns, ReadingsThatAreNoPercentagesAreRefusedBeforeAnyFileIsMade) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  // One reading of a series becomes 140.
  std::string text = run.Text("poll.txt");
  // The reading follows the series name and its date, and runs up to the next space. That value is
  // replaced by 140.
  const std::string reading = "aid_to_cities 9/24/2001 ";
  const std::size_t at = text.find(reading);
  ASSERT_NE(at, std::string::npos);
  const std::size_t value = at + reading.size();
  text.replace(value, text.find(' ', value) - value, "140");
  { std::ofstream(run.dir / "poll.txt", std::ios::binary) << text; }

  run.RunWith(Example({"-n", "1", "--bootstrap", "20", "--resample", "readings"}), "");
  // Status 2 is a refusal. None of the output files may exist afterwards.
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.Text("screen.txt").find("Series aid_to_cities reads 140 on 9/24/2001, which is no "
                                        "percentage (0 to 100)"),
            std::string::npos)
      << run.Text("screen.txt");
  for (const char* file : {"mood.csv", "mood.log", "mood-bands.csv"}) {
    EXPECT_FALSE(fs::exists(run.dir / file)) << file;
  }
  // Outside the window it is never redrawn; series resampling takes it as it is.
  run.RunWith({"poll.txt", "-q", "-a", "a", "-f", "2002", "-t", "latest", "--smoothing", "on", "-o",
               "mood", "-n", "1", "--bootstrap", "20", "--resample", "readings"},
              "");
  EXPECT_EQ(run.status, 0) << run.Text("screen.txt");
  // Without --resample readings, the run accepts the same file.
  run.RunWith(Example({"-n", "1", "--bootstrap", "20"}), "");
  EXPECT_EQ(run.status, 0) << run.Text("screen.txt");
}

TEST(BootstrapRuns, ABandsFileNoRunWroteIsReplacedOnlyWithOverwrite) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  // The header differs from any bands header this program writes.
  const std::string mine = "Year,Low,High\n1990,1,2\n";
  { std::ofstream(run.dir / "mood-bands.csv", std::ios::binary) << mine; }
  run.RunWith(Example({"-n", "1", "--bootstrap", "10"}), "");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.Text("screen.txt").find("The file mood-bands.csv exists and is not an output of "
                                        "this program"),
            std::string::npos);
  // The refused run leaves the file byte for byte as it was.
  EXPECT_EQ(run.Text("mood-bands.csv"), mine);
  // Without --bootstrap the file is no output name of the run.
  run.RunWith(Example({"-n", "1"}), "");
  EXPECT_EQ(run.status, 0);
  run.RunWith(Example({"-n", "1", "--bootstrap", "10", "--overwrite"}), "");
  EXPECT_EQ(run.status, 0);
  // After --overwrite, the header is the program's own one-dimensional one.
  EXPECT_EQ(run.Lines("mood-bands.csv")[0], "Year,Mood,Lower,Upper,StdError");
  // An earlier bands file of another run is replaced without a word.
  run.RunWith(Example({"-n", "2", "--bootstrap", "10"}), "");
  EXPECT_EQ(run.status, 0) << run.Text("screen.txt");
  // Two dimensions give Year plus 4 × 2 columns, 9 fields.
  EXPECT_EQ(Fields(run.Lines("mood-bands.csv")[0]).size(), 9u);
}

}  // namespace
