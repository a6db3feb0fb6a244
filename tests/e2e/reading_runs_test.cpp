// Whole runs of the reading side: the date window from the records alone
// (far from today too), the columns of a csv or Stata file by name, by
// --columns and by the question, a value column of row numbers, the share of
// skipped records and --strict, and labels that would drive the terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "program_run.h"
#include "stata/dta_test_util.h"

namespace {

using Args = std::vector<std::string>;
using dta_test::Bytes;

// Two readings a year of three series over the years first..last; the
// values are made up and vary.
struct Reading {
  std::string label;
  int year, month, day;
  float value;
};

std::vector<Reading> Readings(int first, int last) {
  std::vector<Reading> r;
  for (int k = 0; k < 3; ++k) {
    for (int y = first; y <= last; ++y) {
      for (int m : {3, 9}) {
        const auto value = 40.0f + static_cast<float>((y * 7 + k * 5 + m) % 13);
        r.push_back({std::string(1, 's') + std::to_string(k), y, m, 15, value});
      }
    }
  }
  return r;
}

std::string Value(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

std::string AsText(const std::vector<Reading>& readings) {
  std::string t;
  for (const Reading& r : readings) {
    t += r.label + " " + std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
         std::to_string(r.year) + " " + Value(r.value) + " 100\n";
  }
  return t;
}

void Write(const ProgramRun& run, const std::string& name, const std::string& content) {
  std::ofstream(run.dir / name, std::ios::binary) << content;
}

const Args kAnnual = {"-a", "a", "-f", "earliest", "-t", "latest", "-n", "1", "--smoothing", "on"};

Args With(Args args, const Args& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

std::string Screen(const ProgramRun& run) {
  return run.Text("screen.txt") + run.Text("errors.txt");
}

// The window starts and ends with the data, wherever in the years 1000 to
// 9999 they lie: once it ran from fixed starting values (to 1899 after a
// selection, to 1626 from the year 1000, from 2173 for the years 9990 on, to
// 1872 for a Stata file of 1840 to 1869), inventing or stretching years.
TEST(ReadingRuns, TheWindowIsThatOfTheRecordsAlone) {
  struct Case {
    const char* what;
    std::string input;
    int first, last;
    Args more;
  };
  const std::vector<Reading> early = Readings(1850, 1879);
  std::string csv = "varname,date,value,topic\n";
  for (const Reading& r : early) {
    csv += r.label + "," + std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
           std::to_string(r.year) + "," + Value(r.value) + ",1\n";
  }
  csv += "s0,6/1/1995,50,2\n";  // left out by the selection
  Bytes stata;
  const std::vector<Reading> stataYears = Readings(1840, 1869);
  for (const Reading& r : stataYears) {
    dta_test::PutText(stata, r.label, 2);
    dta_test::Put(stata, static_cast<std::uint32_t>(MDY2serial(r.year, r.month, r.day) - 21916), 4);
    dta_test::PutFloat(stata, r.value);
    dta_test::Put(stata, 100, 2);
  }
  const Bytes dta =
      dta_test::BinaryDta(114, {{2, "varname"}, {253, "date"}, {254, "value"}, {252, "n"}},
                          static_cast<std::int32_t>(stataYears.size()), stata);

  const std::vector<Case> cases = {
      {"a csv file of 1850 to 1879 with a selection", csv, 1850, 1879, {"-s", "topic=1"}},
      {"a text file of 1000 to 1029", AsText(Readings(1000, 1029)), 1000, 1029, {}},
      {"a text file of 9990 to 9999", AsText(Readings(9990, 9999)), 9990, 9999, {}},
      {"a Stata file of 1840 to 1869", std::string(dta.begin(), dta.end()), 1840, 1869,
       {"-s", ""}},
  };
  const char* names[] = {"in.csv", "in.txt", "in.txt", "in.dta"};
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ProgramRun run;
    Write(run, names[i], c.input);
    run.RunWith(With(With({names[i]}, kAnnual), With(c.more, {"--root", "out"})), "");
    ASSERT_EQ(run.status, 0) << Screen(run);
    const std::vector<std::string> lines = run.Lines("out.csv");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.last - c.first + 2));
    EXPECT_EQ(lines[1].rfind(std::to_string(c.first) + ", ", 0), 0u) << lines[1];
    EXPECT_EQ(lines.back().rfind(std::to_string(c.last) + ", ", 0), 0u) << lines.back();
    // On the scale of the input (values 40 to 52): nothing stretched.
    for (const double mood : Column(lines, 1)) {
      EXPECT_GT(mood, 20.0);
      EXPECT_LT(mood, 80.0);
    }
  }
}

// An R write.csv export whose columns carry other names: named with
// --columns, or chosen in the column question, it estimates what the same
// file with the program's own names estimates.
TEST(ReadingRuns, AnyCsvByColumnsOptionOrByTheQuestion) {
  std::string own = "\"\",\"variable\",\"date\",\"value\",\"ncases\"\n";
  std::string other = "\"\",\"Question\",\"Fielded\",\"Pct\",\"Respondents\"\n";
  int row = 0;
  for (const Reading& r : Readings(1990, 2001)) {
    std::string line = "\"";
    line += std::to_string(++row) + "\",\"" + r.label + "\",\"" + std::to_string(r.month) + "/" +
            std::to_string(r.day) + "/" + std::to_string(r.year) + "\"," + Value(r.value) +
            ",900\n";
    own += line;
    other += line;
  }
  ProgramRun reference;
  Write(reference, "poll.csv", own);
  reference.RunWith(With({"poll.csv", "-s", ""}, With(kAnnual, {"--root", "out"})), "");
  ASSERT_EQ(reference.status, 0) << Screen(reference);
  EXPECT_NE(reference.Text("screen.txt")
                .find("Column roles: label=variable, date=date, value=value, cases=ncases\n"),
            std::string::npos);

  const std::string roles = "Column roles: label=question, date=fielded, value=pct, cases=respondents\n";
  {
    SCOPED_TRACE("--columns");
    ProgramRun run;
    Write(run, "poll.csv", other);
    run.RunWith(With({"poll.csv", "-s", "", "--columns",
                      "label=question, Date=FIELDED,value=pct,cases=Respondents"},
                     With(kAnnual, {"--root", "out"})),
                "");
    ASSERT_EQ(run.status, 0) << Screen(run);
    EXPECT_EQ(run.Text("out.csv"), reference.Text("out.csv"));
    EXPECT_NE(run.Text("screen.txt").find(roles), std::string::npos) << Screen(run);
  }
  {
    SCOPED_TRACE("the column question");
    ProgramRun run;
    Write(run, "poll.csv", other);
    // The label, the date and the value are asked; the case count is not.
    run.Run("poll.csv\n2\n3\n4\na\nn\ny\ny\n1\ny\nout\n");
    ASSERT_EQ(run.status, 0) << Screen(run);
    const std::string screen = run.Text("screen.txt");
    const std::string list = "1  column1\n2  question\n3  fielded\n4  pct\n5  respondents\n";
    for (const char* role : {"variable", "date", "value"}) {
      EXPECT_NE(screen.find(std::string("ZLevo64 did not find a column label for ") + role +
                            ". enter a number from this list or cancel to abort:" + list),
                std::string::npos)
          << role << "\n" << screen;
    }
    EXPECT_EQ(screen.find("column label for n."), std::string::npos);
    EXPECT_NE(screen.find("Column roles: label=question, date=fielded, value=pct; no column of "
                          "case counts (each record counts 1000 cases)\n"),
              std::string::npos);
    // Without its counts every reading weighs the same: all counted 900 in
    // the reference, so the Mood is the same.
    EXPECT_EQ(run.Text("out.csv"), reference.Text("out.csv"));
  }
}

TEST(ReadingRuns, AColumnsOptionThatDoesNotFitTheFileEndsTheRun) {
  struct Case {
    const char* what;
    std::string input;
    Args args;
    std::string message;
  };
  const std::string csv = "varname,date,value\ns0,1/1/2000,5\ns0,1/1/2001,6\n";
  const std::vector<Case> cases = {
      {"a name that is no column", "poll.csv",
       {"poll.csv", "-a", "a", "--columns", "value=pct"},
       "\n--columns value=pct: no column has that name; the columns are: varname, date, value\n"},
      {"a text file", "poll.txt",
       {"poll.txt", "--columns", "value=pct"},
       "zlevo64: --columns: column roles need a Stata (.dta) or csv (.csv) input file, not "
       "poll.txt."},
      {"a role that is none", "poll.csv",
       {"poll.csv", "--columns", "weight=n"},
       "zlevo64: --columns weight=n: \"weight=n\" is not ROLE=NAME with a role label, date, "
       "value or cases"},
      {"a role named twice", "poll.csv",
       {"poll.csv", "--columns", "value=a,value=b"},
       "zlevo64: --columns value=a,value=b: the role value is named twice"},
      {"no name", "poll.csv",
       {"poll.csv", "--columns", "value="},
       "zlevo64: --columns value=: \"value=\" is not ROLE=NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    Write(run, c.input, csv);
    run.RunWith(c.args, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(Screen(run).find(c.message), std::string::npos) << Screen(run);
    EXPECT_FALSE(std::filesystem::exists(run.dir / "poll-mood.csv"));
  }
}

// pandas writes its row numbers as a column "index", a name of the value
// role; the values sit in a column of another name. The row numbers are not
// taken: the question asks for the value column, a scripted run ends.
TEST(ReadingRuns, AValueColumnOfRowNumbersIsNotTaken) {
  const std::vector<Reading> readings = Readings(1990, 2001);
  std::string csv = "index,varname,date,pct\n";
  Bytes data;
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const Reading& r = readings[i];
    csv += std::to_string(i) + "," + r.label + "," + std::to_string(r.year) + "-" +
           std::to_string(r.month) + "-" + std::to_string(r.day) + "," + Value(r.value) + "\n";
    dta_test::Put(data, i, 4);
    dta_test::PutText(data, r.label, 2);
    dta_test::Put(data, static_cast<std::uint32_t>(MDY2serial(r.year, r.month, r.day) - 21916), 4);
    dta_test::PutFloat(data, r.value);
  }
  const Bytes dta = dta_test::BinaryDta(
      114, {{253, "index"}, {2, "varname"}, {253, "date"}, {254, "pct"}},
      static_cast<std::int32_t>(readings.size()), data);
  struct File {
    std::string name;
    std::string content;
  };
  const File files[] = {{"poll.csv", csv}, {"poll.dta", std::string(dta.begin(), dta.end())}};
  const std::string notTaken =
      "\nColumn index holds nothing but the row numbers (as the index pandas writes), not values";

  std::string reference;
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    {
      ProgramRun run;
      Write(run, f.name, f.content);
      run.RunWith(With({f.name, "-s", ""}, With(kAnnual, {"--root", "out"})), "");
      EXPECT_EQ(run.status, 2);
      EXPECT_NE(run.Text("screen.txt")
                    .find(notTaken + "; name the column of the values with --columns "
                                     "value=NAME.\n"),
                std::string::npos)
          << Screen(run);
      EXPECT_FALSE(std::filesystem::exists(run.dir / "out.csv"));

      // The Stata file is asked for its case count (none: 0).
      run.RunWith(With({f.name, "-s", "", "--columns", "value=pct"},
                       With(kAnnual, {"--root", "out"})),
                  f.name.ends_with(".dta") ? "0\n" : "");
      ASSERT_EQ(run.status, 0) << Screen(run);
      if (reference.empty()) reference = run.Text("out.csv");
      EXPECT_EQ(run.Text("out.csv"), reference);
    }
    {
      ProgramRun run;
      Write(run, f.name, f.content);
      const std::string count = f.name.ends_with(".dta") ? "0\n" : "";
      run.Run(f.name + "\n4\n" + count + "a\nn\ny\ny\n1\ny\nout\n");
      ASSERT_EQ(run.status, 0) << Screen(run);
      const std::string screen = run.Text("screen.txt");
      EXPECT_NE(screen.find(notTaken + "; it is not taken for the values.\nZLevo64 did not find "
                                       "a column label for value."),
                std::string::npos)
          << screen;
      EXPECT_EQ(run.Text("out.csv"), reference);
    }
  }
}

// More than a tenth of the records skipped is said in a warning line;
// --strict turns any skipped record into a failed reading.
TEST(ReadingRuns, SkippedRecordsAreCountedAndStrictRefusesThem) {
  const std::string sound = AsText(Readings(1990, 1995));  // 36 records
  struct Case {
    const char* what;
    int bad;
    bool strict;
    int status;
    std::string said;
  };
  const Case cases[] = {
      {"4 of 40 skipped", 4, false, 0, ""},
      {"5 of 41 skipped", 5, false, 0,
       "\n36 cases read from file: poll.txt\n5 records skipped (see the warnings above)\n"
       "Warning: 5 of 41 records (12.2%) could not be read and were skipped.\nDataIn Competed.\n"},
      {"none skipped, strict", 0, true, 0, ""},
      {"one skipped, strict", 1, true, 99,
       "\n1 record skipped (see the warnings above)\n"
       "--strict: 1 of 37 records could not be read; the reading fails.\n\n"
       "Zlevo64 file read abort\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = sound;
    for (int b = 0; b < c.bad; ++b) text += "s0 3/1/1997 NA 100\n";
    ProgramRun run;
    Write(run, "poll.txt", text);
    Args args = With({"poll.txt", "-q"}, With(kAnnual, {"--root", "out"}));
    if (c.strict) args.push_back("--strict");
    run.RunWith(args, "");
    EXPECT_EQ(run.status, c.status) << Screen(run);
    const std::string screen = run.Text("screen.txt");
    if (!c.said.empty()) {
      EXPECT_NE(screen.find(c.said), std::string::npos) << screen;
    }
    if (c.said.find("Warning") == std::string::npos) {
      EXPECT_EQ(screen.find("Warning:"), std::string::npos) << screen;
    }
    EXPECT_EQ(std::filesystem::exists(run.dir / "out.csv"), c.status == 0);
  }
}

// A selection given with --select that names no column, or compares with no
// number, ends the run before any output; "or" beside a parenthesis joins
// (once "(topic=1)or(subtopic>4)" kept the cases of subtopic>4 alone).
TEST(ReadingRuns, ASelectionThatWouldIgnorePartOfItselfIsRefused) {
  const Args annual = With(kAnnual, {"--root", "out"});
  ProgramRun reference;
  reference.Bring("tests/data/selection/topics.dta", "topics.dta");
  reference.RunWith(With({"topics.dta", "-s", "topic=1 or subtopic>4"}, annual), "");
  ASSERT_EQ(reference.status, 0) << Screen(reference);

  ProgramRun run;
  run.Bring("tests/data/selection/topics.dta", "topics.dta");
  run.RunWith(With({"topics.dta", "-s", "(topic=1)or(subtopic>4)"}, annual), "");
  ASSERT_EQ(run.status, 0) << Screen(run);
  EXPECT_EQ(run.Text("out.csv"), reference.Text("out.csv"));
  EXPECT_NE(run.Text("out.log").find("Case Selection Criterion: (topic=1)or(subtopic>4)\n"),
            std::string::npos);

  const std::pair<const char*, const char*> refused[] = {
      {"topc=1", "\n--select topc=1: The comparison topc=1 names topc, which is no column; the "
                 "columns are: varname, date, value, n, topic, subtopic.\n"},
      {"topic==1", "zlevo64: --select topic==1: In the condition {topic==1}, the comparison "
                   "topic==1 compares with \"=1\", which is no number"},
  };
  for (const auto& [condition, message] : refused) {
    SCOPED_TRACE(condition);
    ProgramRun bad;
    bad.Bring("tests/data/selection/topics.dta", "topics.dta");
    bad.RunWith(With({"topics.dta", "-s", condition}, annual), "");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(Screen(bad).find(message), std::string::npos) << Screen(bad);
    EXPECT_FALSE(std::filesystem::exists(bad.dir / "out.csv"));
    EXPECT_FALSE(std::filesystem::exists(bad.dir / "out.log"));
  }
}

// A label holding terminal escapes (to clear the screen, to recolour it)
// and other control characters is shown escaped on the screen, in the echo
// and in the table of loadings; the log keeps its bytes.
TEST(ReadingRuns, ControlCharactersOfLabelsAreEscapedOnTheScreenOnly) {
  const std::string hostile = "\x1b[2J\x1b[31mred\x07";
  const std::string shown = "\\x1B[2J\\x1B[31mred\\x07";
  std::vector<Reading> readings = Readings(1990, 1999);
  for (Reading& r : readings) {
    if (r.label == "s1") r.label = hostile + "\xC3\xA9";  // é stays as it is
  }
  ProgramRun run;
  Write(run, "poll.txt", AsText(readings));
  run.RunWith(With({"poll.txt"}, With(kAnnual, {"--root", "out"})), "");
  ASSERT_EQ(run.status, 0) << Screen(run);
  const std::string screen = run.Text("screen.txt");
  EXPECT_EQ(screen.find('\x1b'), std::string::npos);
  EXPECT_EQ(screen.find('\x07'), std::string::npos);
  EXPECT_NE(screen.find("\n" + shown + "\xC3\xA9 3/15/1990 "), std::string::npos) << screen;
  const std::regex loadings("\n[0-9]+ +" + std::string("\\\\x1B\\[2J\\\\x1B\\[31mred\\\\x07") +
                            "\xC3\xA9 +[0-9]+ ");
  EXPECT_TRUE(std::regex_search(screen, loadings)) << screen;
  EXPECT_NE(run.Text("out.log").find(" " + hostile + "\xC3\xA9 "), std::string::npos);
}

}  // namespace
