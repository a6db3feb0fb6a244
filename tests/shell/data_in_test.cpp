// DataIn, the dialog program's reading: what it shows of a text file's
// reading and what it leaves in the run state.
#include "shell/data_in.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "shell/exit_status.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder, named after the process id and the test, emptied before
// and removed after, so tests running side by side don't share files. clockYear 2024 is the
// present year the reading is given; with it, 4/1/98 reads as 1998.
class DataInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zlevo_data_in_" + std::to_string(::getpid()) +
            "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    state_.clockYear = 2024;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes `content` to a file and reads it; returns DataIn's result.
  int Read(const std::string& content, const std::string& name = "poll.txt") {
    path_ = (dir_ / name).string();
    // Binary mode writes the bytes as given, so the CRLF and CR-only layouts reach DataIn
    // unchanged.
    std::ofstream(path_, std::ios::binary) << content;
    // No answers are given, so a reading that asks a question finds its input ended.
    std::istringstream in;
    return DataIn(state_, path_, in, out_);
  }

  // Records fill slots 1 to nRec of inRecord; slot 0 is not read.
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (std::int64_t i = 1; i <= state_.nRec; ++i) labels.push_back(state_.inRecord[i].varname);
    return labels;
  }

  // The state lasts across Read calls, so the tests that read more than once reset it and its
  // present year themselves.
  fs::path dir_;
  std::string path_;
  RunState state_;
  std::ostringstream out_;
};

// The echo prints each value with the stream's default six significant digits, so 1234567 shows as
// 1.23457e+06 but is stored exactly. The count line follows, then the completion line. fileType 0
// marks a text file.
TEST_F(DataInTest, EchoesEachRecordAndReportsTheCount) {
  ASSERT_EQ(Read("A 3/15/1998 45.3 100\nA 4/1/98 1234567 0\n"), 0);
  EXPECT_EQ(out_.str(), "\n\n"
                        "\nA 3/15/1998 45.3 100"
                        "\nA 4/1/98 1.23457e+06 0"
                        "\n2 cases read from file: " + path_ + "\n"
                        "DataIn Competed.\n");
  ASSERT_EQ(state_.nRec, 2);
  const inData& r = state_.inRecord[2];
  EXPECT_EQ(r.varname, "A");
  EXPECT_EQ(r.value, 1234567.0f);
  EXPECT_EQ(r.ncases, 1000);  // 0 is echoed as read, stored as 1000
  EXPECT_EQ(r.year, 1998);
  EXPECT_EQ(r.month, 4);
  EXPECT_EQ(r.day, 1);
  EXPECT_EQ(state_.inRecord[1].value, 45.3f);
  EXPECT_EQ(state_.inRecord[1].ncases, 100);
  EXPECT_EQ(state_.fileType, 0);
}

struct Layout {
  const char* name;
  const char* content;
  std::vector<std::string> labels;  // in file order (all one series each)
};

// Every layout must give the same two records with no warning. A first line of words is taken as a
// header. A first value of 0.5, 0 or -3 is still data. Fields may be split across lines or share
// one, and blank lines anywhere are passed over.
TEST_F(DataInTest, LayoutsOfTheSameRecords) {
  const std::vector<Layout> layouts = {
      {"header", "varname date value ncases\nA 1/1/2000 1 1\nB 1/1/2000 2 2\n", {"A", "B"}},
      {"no header", "A 1/1/2000 1 1\nB 1/1/2000 2 2", {"A", "B"}},
      {"first value 0.5", "A 1/1/2000 0.5 1\nB 1/1/2000 2 2\n", {"A", "B"}},
      {"first value 0", "A 1/1/2000 0 1\nB 1/1/2000 2 2\n", {"A", "B"}},
      {"first value -3", "A 1/1/2000 -3 1\nB 1/1/2000 2 2\n", {"A", "B"}},
      {"CRLF with header", "v d x n\r\nA 1/1/2000 1 1\r\nB 1/1/2000 2 2\r\n", {"A", "B"}},
      {"CR only with header", "v d x n\rA 1/1/2000 1 1\rB 1/1/2000 2 2\r", {"A", "B"}},
      {"split across lines", "A\n1/1/2000\n1\n\n1\nB 1/1/2000\t2 2", {"A", "B"}},
      {"two per line", "A 1/1/2000 1 1 B 1/1/2000 2 2\n\n  \n", {"A", "B"}},
      {"blank line before header", "\n\nv d x n\nA 1/1/2000 1 1\nB 1/1/2000 2 2\n", {"A", "B"}},
  };
  for (const Layout& l : layouts) {
    // DataIn fills the run state, so each layout starts from a fresh one with the same present
    // year.
    state_ = RunState{};
    state_.clockYear = 2024;
    out_.str("");
    ASSERT_EQ(Read(l.content), 0) << l.name << "\n" << out_.str();
    EXPECT_EQ(Labels(), l.labels) << l.name;
    if (state_.nRec == 2) {
      EXPECT_EQ(state_.inRecord[2].value, 2.0f) << l.name;
      EXPECT_EQ(state_.inRecord[2].ncases, 2) << l.name;
    }
    EXPECT_EQ(out_.str().find("Skipped"), std::string::npos) << l.name << "\n" << out_.str();
  }
}

struct BadRecord {
  const char* name;
  const char* content;
  const char* warning;
  std::vector<std::string> labels;
};

// A record that cannot be read is skipped with a warning that gives its place in the file, and
// reading goes on. The count line then reports the one skipped record.
TEST_F(DataInTest, UnreadableRecordsAreSkippedAndReadingGoesOn) {
  const std::vector<BadRecord> cases = {
      {"NA value", "A 1/1/2000 1 1\nB 1/2/2000 NA 1\nC 1/3/2000 3 1\n",
       "\nSkipped record 2: value \"NA\" is not a number", {"A", "C"}},
      {"dot case count", "A 1/1/2000 1 1\nB 1/2/2000 2 .\nC 1/3/2000 3 1\n",
       "\nSkipped record 2: case count \".\" is not a whole number", {"A", "C"}},
      {"fractional case count", "A 1/1/2000 1 1\nB 1/2/2000 2 10.5\nC 1/3/2000 3 1\n",
       "\nSkipped record 2: case count \"10.5\" is not a whole number", {"A", "C"}},
      {"date of one field", "A 2001 1 1\nB 1/2/2000 2 2\n",
       "\nSkipped record 1: date \"2001\" is not month/day/year", {"B"}},
      {"date too long", "A 01/01/2000----------------- 1 1\nB 1/2/2000 2 2\n",
       "\nSkipped record 1: date \"01/01/2000-----------------\" is longer than 23 characters",
       {"B"}},
      {"value with trailing text", "A 1/1/2000 4.5x 1\nB 1/2/2000 2 2\n",
       "\nSkipped record 1: value \"4.5x\" is not a number", {"B"}},
      {"last record short", "A 1/1/2000 1 1\nB 1/2/2000 2\n",
       "\nSkipped record 2: the file ends after 3 of its 4 fields", {"A"}},
  };
  for (const BadRecord& c : cases) {
    state_ = RunState{};
    state_.clockYear = 2024;
    out_.str("");
    ASSERT_EQ(Read(c.content), 0) << c.name << "\n" << out_.str();
    EXPECT_EQ(Labels(), c.labels) << c.name;
    const std::string text = out_.str();
    EXPECT_NE(text.find(c.warning), std::string::npos) << c.name << "\n" << text;
    EXPECT_NE(text.find(" cases read from file: " + path_ + "\n1 record skipped"),
              std::string::npos)
        << c.name << "\n" << text;
    // caseNo counts only the kept records. When record 1 is skipped, as for the date of one field,
    // B is the file's second record yet gets caseNo 1.
    EXPECT_EQ(state_.inRecord[1].caseNo, 1) << c.name;
  }
}

TEST_F(DataInTest, NoRecordIsAReadFailure) {
  // No record read is a failure with status 99 and no completion line. This holds whether the file
  // is empty, blank, a header alone or a single bad record.
  for (const char* content : {"", "  \n\r\n", "varname date value ncases\n", "A 1/1/2000 NA 1\n"}) {
    state_ = RunState{};
    out_.str("");
    EXPECT_EQ(Read(content), 99) << '"' << content << '"';
    EXPECT_NE(out_.str().find("No record could be read from file: " + path_), std::string::npos);
    EXPECT_EQ(out_.str().find("DataIn Competed."), std::string::npos);
  }
}

// Each kind of file says in its own words that it cannot be opened; a
// folder, which opens but cannot be read, says why.
TEST_F(DataInTest, AFileThatCannotBeOpenedOrRead) {
  // One folder for each extension, so each of the three readers meets the read failure.
  for (const char* folder : {"folder.txt", "folder.csv", "folder.dta"}) {
    fs::create_directories(dir_ / folder);
  }
  struct Case {
    const char* name;
    std::string screen;  // with NAME for the file's full name
  };
  // The text and csv readers share their messages and blank lines. The Stata reader writes one
  // line with the system's reason.
  const Case cases[] = {
      {"absent.txt", "\n\n\n\nFailed to open NAME\n\n\n"},
      {"absent.csv", "\n\n\n\nFailed to open NAME\n\n\n"},
      {"absent.dta", "Unable to open NAME: No such file or directory\n"},
      {"folder.txt", "\n\nUnable to read NAME: Is a directory\n"},
      {"folder.csv", "\n\nUnable to read NAME: Is a directory\n"},
      {"folder.dta", "Unable to read NAME: Is a directory\n"},
  };
  for (const Case& c : cases) {
    out_.str("");
    std::istringstream in;
    const std::string name = (dir_ / c.name).string();
    // Every failure to open or to read ends with kExitReadAbort.
    EXPECT_EQ(DataIn(state_, name, in, out_), kExitReadAbort) << c.name;
    std::string screen = c.screen;
    // NAME stands for the full path, which is known only at run time.
    if (const std::size_t at = screen.find("NAME"); at != std::string::npos) {
      screen.replace(at, 4, name);
    }
    EXPECT_EQ(out_.str(), screen) << c.name;
  }
}

// A csv file shows each record it keeps as the file writes it and each it
// skips in the same order, then the counts.
TEST_F(DataInTest, ShowsACsvFileRecordByRecord) {
  const std::string pandas = ZLEVO_TEST_DATA "/input/pandas.csv";
  std::istringstream in;
  ASSERT_EQ(DataIn(state_, pandas, in, out_), 0) << out_.str();
  // Kept records are echoed with their fields as the csv writes them (61, 1466.0), not
  // reformatted. One of six skipped prints 16.7%. With no answers given, the roles come from the
  // header names.
  EXPECT_EQ(out_.str(), "\n\n"
                        "\nspend_more 1995-01-18 56.8 1466.0"
                        "\nSkipped record 2: value \"\" is not a number"
                        "\nspend_more 1997-03-15 61 1000"
                        "\ntrust_gov 1995-06-30 35.5 1000.0"
                        "\ntrust_gov 1996-07-04 33.25 0.0"
                        "\ntrust_gov 1997-12-31 30 850.0"
                        "\n5 cases read from file: " + pandas + "\n"
                        "1 record skipped (see the warnings above)\n"
                        "Warning: 1 of 6 records (16.7%) could not be read and were skipped.\n"
                        "DataIn Competed.\n"
                        "Column roles: label=varname, date=date, value=value, cases=n\n");
  // fileType 2 marks a csv file.
  EXPECT_EQ(state_.fileType, 2);
  EXPECT_EQ(state_.nRec, 5);
  EXPECT_EQ(state_.colLabel.size(), 8u);

  // --quiet leaves out the records kept, not those skipped; a csv date is
  // not month/day/year "or yyyy-mm-dd".
  state_ = RunState{};
  state_.clockYear = 2024;
  state_.script.quiet = true;
  out_.str("");
  // A csv date may be yyyy-mm-dd, but 2001-02-30 is no day and is skipped. Two of four records
  // skipped prints 50.0%.
  ASSERT_EQ(Read("varname,date,value,n\nA,1/1/2000,1,5\nA,1/1/2001,NA,5\nA,2001-02-30,3,5\n"
                 "A,1/1/2002,3,5\n",
                 "poll.csv"),
            0);
  EXPECT_EQ(out_.str(),
            "\n\n\nSkipped record 2: value \"NA\" is not a number"
            "\nSkipped record 3: date \"2001-02-30\" is not month/day/year or yyyy-mm-dd"
            "\n2 cases read from file: " + path_ + "\n2 records skipped (see the warnings above)\n"
            "Warning: 2 of 4 records (50.0%) could not be read and were skipped.\n"
            "DataIn Competed.\n"
            "Column roles: label=varname, date=date, value=value, cases=n\n");
}

// The roles of a csv file's columns: a question for each of the label, date
// and value that no name gives, which "cancel" or the end of the input
// ends; --columns has no columns to name in a text file.
TEST_F(DataInTest, ColumnRolesEndTheReadingWhenTheyCannotBeHad) {
  // None of the header's names is varname, date, value or n, so the roles are asked for by column
  // number.
  const std::string csv = "question,fielded,pct\ns0,1/1/2000,5\ns0,1/1/2001,6\n";
  struct Case {
    const char* what;
    const char* name;
    const char* answers;
    bool columns;  // --columns value=pct
    int status;
    std::string said;  // NAME for the file's full name
  };
  // Answers are column numbers, in turn for label, date and value. 1 2 leaves the value
  // unanswered. In the third row, 7 is outside the three columns and is asked again before 3. With
  // --columns value=pct only label and date are asked, and no case-count column is needed.
  const Case cases[] = {
      {"cancel", "poll.csv", "1 cancel", false, kExitReadAbort, "\nReading NAME cancelled.\n"},
      {"input ends", "poll.csv", "1 2", false, kExitInputEnded,
       "for value. enter a number from this list or cancel to abort:1  question\n2  fielded\n"
       "3  pct\n\nInput ended while waiting for an answer.\n"},
      {"a number outside the list", "poll.csv", "1 2 7 3", false, 0,
       "Please enter a column number from 1 to 3.\n"},
      {"--columns and the question", "poll.csv", "1 2", true, 0,
       "Column roles: label=question, date=fielded, value=pct; no column of case counts"},
      {"--columns for a text file", "poll.txt", "", true, kExitBadOption,
       "\n--columns names the columns of a csv or Stata file; NAME is a text file without columns "
       "(--columns is refused).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state_ = RunState{};
    state_.clockYear = 2024;
    // ScriptedColumns names only the third role, the value, as pct.
    if (c.columns) state_.script.columns = ScriptedColumns{"", "", "pct", ""};
    out_.str("");
    path_ = (dir_ / c.name).string();
    std::ofstream(path_, std::ios::binary) << csv;
    std::istringstream in(c.answers);
    EXPECT_EQ(DataIn(state_, path_, in, out_), c.status) << out_.str();
    std::string said = c.said;
    if (const std::size_t at = said.find("NAME"); at != std::string::npos) said.replace(at, 4, path_);
    EXPECT_NE(out_.str().find(said), std::string::npos) << out_.str();
    // A finished reading keeps both data rows.
    if (c.status == 0) {
      EXPECT_EQ(state_.nRec, 2);
    }
  }
}

// Nothing is at this path. The Stata reader reports the failure in its own words, so the text
// reader's Failed to open never appears, and fileType is already 1.
TEST_F(DataInTest, StataNameGoesToTheStataReader) {
  std::istringstream in;
  // The last "." decides, so a dotted folder does not hide the extension.
  const std::string name = (dir_ / "wave1.5" / "absent.dta").string();
  EXPECT_EQ(DataIn(state_, name, in, out_), 99);
  EXPECT_EQ(state_.fileType, 1);
  EXPECT_EQ(out_.str().find("Failed to open"), std::string::npos);
}

// Records are ordered by series, then date. A's 11/20/1999 (case 3) comes before its 6/15/2001
// (case 1), then B's 2/10/1999 (case 2) and 3/3/2002 (case 4), giving caseNo 3, 1, 2, 4. minDate
// and maxDate span all series, and the two labels give nVar 2.
TEST_F(DataInTest, DateRangeAndOrder) {
  ASSERT_EQ(Read("A 6/15/2001 1 1\nB 2/10/1999 2 2\nA 11/20/1999 3 3\nB 3/3/2002 4 4\n"), 0);
  EXPECT_EQ(state_.minDate, 36201);  // 10 February 1999
  EXPECT_EQ(state_.maxDate, 37318);  // 3 March 2002
  EXPECT_EQ(state_.nVar, 2);
  std::vector<std::int64_t> cases;
  for (std::int64_t i = 1; i <= state_.nRec; ++i) {
    cases.push_back(state_.inRecord[i].caseNo);
  }
  EXPECT_EQ(cases, (std::vector<std::int64_t>{3, 1, 2, 4}));
}

}  // namespace
