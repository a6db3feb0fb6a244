#include "input/csv_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "input/data_in.h"
#include "selection/query.h"
#include "shell/exit_status.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::vector<std::string>> Rows(const std::string& text) {
  CsvRows rows(text);
  std::vector<std::vector<std::string>> all;
  std::vector<CsvField> row;
  while (rows.Next(row)) {
    std::vector<std::string> fields;
    for (const CsvField& f : row) fields.push_back((f.quoted ? "q:" : "") + f.text);
    all.push_back(fields);
  }
  return all;
}

TEST(CsvRows, SplitsFieldsAndRowsAsSpreadsheetsWriteThem) {
  using R = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    std::string text;
    R rows;
  };
  const Case cases[] = {
      {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
      {"CR LF and no last line end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
      {"CR alone", "a,b\r1,2\r", {{"a", "b"}, {"1", "2"}}},
      {"empty lines are no rows", "a\n\n\r\n1\n\n", {{"a"}, {"1"}}},
      {"empty fields", ",x,\n", {{"", "x", ""}}},
      {"quotes with commas, doubled quotes and a line end",
       "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\n",
       {{"q:a,b", "q:say \"hi\"", "q:two\nlines"}}},
      {"blanks around unquoted fields go, inside quotes stay",
       " a , \" b \" ,\t\n",
       {{"a", "q: b ", ""}}},
      {"an empty quoted field is quoted", "\"\",NA\n", {{"q:", "NA"}}},
      {"byte-order mark", "\xEF\xBB\xBFvarname,date\n", {{"varname", "date"}}},
      {"unclosed quote runs to the end", "\"abc,\n", {{"q:abc,\n"}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Rows(c.text), c.rows) << c.name;

  EXPECT_TRUE(IsMissing({"", false}));
  EXPECT_TRUE(IsMissing({"NA", false}));
  EXPECT_TRUE(IsMissing({"", true}));
  EXPECT_FALSE(IsMissing({"NA", true}));  // R quotes the text NA, not a missing value
}

class CsvReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zlevo_csv_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    state_.clockYear = 2024;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int ReadText(const std::string& content) {
    const std::string path = (dir_ / "poll.csv").string();
    std::ofstream(path, std::ios::binary) << content;
    return Read(path);
  }
  int Read(const std::string& path) {
    path_ = path;
    std::istringstream in;
    return DataIn(state_, path, in, out_);
  }

  fs::path dir_;
  std::string path_;
  RunState state_;
  std::ostringstream out_;
};

struct Expected {
  const char* label;
  float value;
  std::int64_t ncases;
  int year, month, day;
  std::int64_t caseNo;
};

// The readings both fixtures hold, by series and date.
const Expected kFixtureRecords[] = {
    {"spend_more", 56.8f, 1466, 1995, 1, 18, 1}, {"spend_more", 61.0f, 1000, 1997, 3, 15, 3},
    {"trust_gov", 35.5f, 1000, 1995, 6, 30, 4},  {"trust_gov", 33.25f, 1000, 1996, 7, 4, 5},
    {"trust_gov", 30.0f, 850, 1997, 12, 31, 6},
};

TEST_F(CsvReaderTest, ReadsTheFilesOfPandasAndR) {
  struct Fixture {
    const char* file;
    std::vector<std::string> labels;
    std::vector<std::string> warnings;
    std::int64_t cases;
  };
  const Fixture fixtures[] = {
      {"pandas.csv",
       {"", "column1", "varname", "date", "value", "n", "topic", "comment"},
       {"Skipped record 2: value \"\" is not a number"},
       6},
      {"r-write.csv",
       {"", "column1", "variable", "date", "value", "ncases", "topic", "comment"},
       {"Skipped record 2: value \"NA\" is not a number",
        "Skipped record 7: date \"NA\" is not month/day/year or yyyy-mm-dd"},
       7},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.file);
    state_ = RunState{};
    state_.clockYear = 2024;
    out_.str("");
    ASSERT_EQ(Read(std::string(ZLEVO_TEST_DATA "/input/") + f.file), 0) << out_.str();
    EXPECT_EQ(state_.fileType, 2);
    EXPECT_EQ(state_.colLabel, f.labels);
    EXPECT_EQ(state_.nCol, 7);
    EXPECT_EQ(state_.nRecords, f.cases);
    EXPECT_EQ(state_.nVar, 2);
    ASSERT_EQ(state_.N, 5);
    for (int i = 1; i <= 5; ++i) {
      const Expected& e = kFixtureRecords[i - 1];
      const inData& r = state_.inRecord[i];
      EXPECT_EQ(r.varname, e.label) << i;
      EXPECT_EQ(r.value, e.value) << i;
      EXPECT_EQ(r.ncases, e.ncases) << i;
      EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, e.year * 10000 + e.month * 100 + e.day)
          << i;
      EXPECT_EQ(r.caseNo, e.caseNo) << i;
      // The selection finds each case's date by its case number.
      EXPECT_EQ(state_.sngDate[e.caseNo], static_cast<float>(MDY2serial(e.year, e.month, e.day)))
          << i;
    }
    EXPECT_EQ(state_.minDate, MDY2serial(1995, 1, 18));
    EXPECT_EQ(state_.maxDate, MDY2serial(1997, 12, 31));
    const std::string screen = out_.str();
    for (const std::string& w : f.warnings) {
      EXPECT_NE(screen.find("\n" + w + "\n"), std::string::npos) << screen;
    }
    const std::string skipped = f.cases == 7 ? "2 records skipped" : "1 record skipped";
    EXPECT_NE(screen.find("\n5 cases read from file: " + path_ + "\n" + skipped +
                          " (see the warnings above)\nDataIn Competed.\n"),
              std::string::npos)
        << screen;
  }
}

TEST_F(CsvReaderTest, TakesColumnsByNameAndDatesInBothForms) {
  // Names in any case, in any order, the last "value" column winning; no
  // count column; blanks and quotes around fields.
  ASSERT_EQ(ReadText("Date,Extra,VALUE,VariaBle,PctLeft\n"
                     "2001-02-03,x,1,A,10.5\n"
                     "\"3/4/05\", y ,2,\"A\",  11\n"
                     "2004-05-06T12:00:00,z,3,B,12\n"
                     "2004-05-06 08:30,z,3,B,13\n"
                     "2001-13-01,z,4,B,14\n"
                     "2/30/2001,z,4,B,14\n"
                     "20010203,z,4,B,14\n"
                     "1/1/2000000000,z,4,B,14\n"),
            0)
      << out_.str();
  ASSERT_EQ(state_.N, 4);
  const int dates[][3] = {{2001, 2, 3}, {2005, 3, 4}, {2004, 5, 6}, {2004, 5, 6}};
  const float values[] = {10.5f, 11.0f, 12.0f, 13.0f};
  for (int i = 1; i <= 4; ++i) {
    const inData& r = state_.inRecord[i];
    EXPECT_EQ(r.year, dates[i - 1][0]) << i;
    EXPECT_EQ(r.month, dates[i - 1][1]) << i;
    EXPECT_EQ(r.day, dates[i - 1][2]) << i;
    EXPECT_EQ(r.value, values[i - 1]) << i;
    EXPECT_EQ(r.ncases, 1000) << i;
  }
  const std::string screen = out_.str();
  EXPECT_NE(screen.find("\nA 2001-02-03 10.5 1000\nA 3/4/05 11 1000\n"), std::string::npos)
      << screen;
  for (const char* bad : {"2001-13-01", "2/30/2001", "20010203"}) {
    EXPECT_NE(screen.find(std::string("date \"") + bad + "\" is not"), std::string::npos) << bad;
  }
  EXPECT_NE(screen.find("date \"1/1/2000000000\" has a year outside 1000 to 9999"),
            std::string::npos)
      << screen;
}

TEST_F(CsvReaderTest, RefusesAFileWithoutALabelDateOrValueColumn) {
  struct Case {
    const char* header;
    const char* missing;
  };
  const Case cases[] = {
      {"date,value,n", "the series label (variable or varname)"},
      {"varname,when,value", "the date (date)"},
      {"varname,date,score", "the value (value, index, dlpct or pctleft)"},
  };
  for (const Case& c : cases) {
    state_ = RunState{};
    out_.str("");
    EXPECT_EQ(ReadText(std::string(c.header) + "\nA,1/1/2000,1\n"), kExitReadAbort) << c.header;
    EXPECT_NE(out_.str().find(std::string(" is named for ") + c.missing + "\n"), std::string::npos)
        << out_.str();
  }
  // A header and nothing else, or nothing at all, gives no record.
  for (const char* content : {"varname,date,value\n", ""}) {
    state_ = RunState{};
    out_.str("");
    EXPECT_EQ(ReadText(content), kExitReadAbort) << content;
    EXPECT_NE(out_.str().find("No record could be read from file"), std::string::npos);
  }
}

TEST_F(CsvReaderTest, QuietLeavesOutTheEchoButNotTheWarnings) {
  state_.script.quiet = true;
  ASSERT_EQ(ReadText("varname,date,value,n\nA,1/1/2000,1,5\nA,1/1/2001,NA,5\nA,1/1/2002,3,5\n"), 0);
  EXPECT_EQ(out_.str(),
            "\n\n\nSkipped record 2: value \"NA\" is not a number\n2 cases read from file: " +
                path_ + "\n1 record skipped (see the warnings above)\nDataIn Competed.\n");
}

// The selection dialog, run on a fixture with the scan that reads the csv
// again: the other columns' numbers decide, text and NA cells are NaN.
TEST_F(CsvReaderTest, SelectsCasesByTheValuesOfAnyColumn) {
  struct Selection {
    const char* condition;
    std::set<std::int64_t> pandasKept, rKept;  // case numbers
  };
  const Selection selections[] = {
      {"topic=1", {1, 3}, {1, 3}},
      {"TOPIC = 2", {4, 5}, {4, 5}},
      {"topic<>1", {4, 5, 6}, {4, 5, 6}},  // case 6's topic is missing
      {"comment<>0 and topic>=1", {1, 3, 4, 5}, {1, 3, 4, 5}},
      // The unnamed first column: pandas numbers the rows from 0, R from 1
      // (as quoted text, read as a number all the same).
      {"column1>=4", {5, 6}, {4, 5, 6}},
  };
  for (const char* file : {"pandas.csv", "r-write.csv"}) {
    for (const Selection& s : selections) {
      SCOPED_TRACE(std::string(file) + ": " + s.condition);
      state_ = RunState{};
      state_.clockYear = 2024;
      out_.str("");
      ASSERT_EQ(Read(std::string(ZLEVO_TEST_DATA "/input/") + file), 0);
      state_.qcall = true;
      std::istringstream in(std::string("\n") + s.condition + "\n");
      std::ostringstream screen;
      ASSERT_EQ(Query(state_, in, screen), 0) << screen.str();
      std::set<std::int64_t> kept;
      for (std::int64_t k = 1; k <= state_.nRec; ++k) kept.insert(state_.inRecord[k].caseNo);
      EXPECT_EQ(kept, file[0] == 'p' ? s.pandasKept : s.rKept);
      // The date range is that of the kept cases.
      std::int64_t first = 100000, last = 0;
      for (const Expected& e : kFixtureRecords) {
        if (kept.count(e.caseNo) == 0) continue;
        first = std::min(first, MDY2serial(e.year, e.month, e.day));
        last = std::max(last, MDY2serial(e.year, e.month, e.day));
      }
      EXPECT_EQ(state_.minDate, first);
      EXPECT_EQ(state_.maxDate, last);
      EXPECT_NE(screen.str().find("column names:\n     column1\n"), std::string::npos);
    }
  }
  // No case kept ends the run.
  state_ = RunState{};
  ASSERT_EQ(Read(std::string(ZLEVO_TEST_DATA "/input/pandas.csv")), 0);
  state_.qcall = true;
  std::istringstream in("\ncomment=0\n");
  std::ostringstream screen;
  EXPECT_EQ(Query(state_, in, screen), kExitNoCasesSelected);
}

}  // namespace
