// The csv reader: rows and fields, the readings of the files pandas and R
// write, columns by name, and the case selection by any column.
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
#include "zlevo/read.h"
#include "zlevo/select.h"

namespace fs = std::filesystem;

namespace {

// Reads every row through CsvRows::Next with the constructor's default separator and flattens each
// field to its text, prefixed "q:" when it was quoted, so one string comparison checks both
// content and quoting. The loop ends when Next returns false.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  CsvRows rows(text);
  std::vector<std::vector<std::string>> all;
  std::vector<CsvField> row;
  while (rows.Next(row)) {
    std::vector<std::string> fields;
    // The prefix keeps an empty quoted field ("q:") apart from an empty unquoted one (""), a
    // difference IsMissing depends on below.
    for (const CsvField& f : row) fields.push_back((f.quoted ? "q:" : "") + f.text);
    all.push_back(fields);
  }
  return all;
}

// Each case names the line-ending or quoting rule it pins down. The last one shows that an
// unclosed quote swallows the rest of the text, line end included, instead of failing.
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
  // The case name is streamed into the failure message so a mismatch says which rule broke.
  for (const Case& c : cases) EXPECT_EQ(Rows(c.text), c.rows) << c.name;

  // Empty text counts as missing whether quoted or not, but "NA" counts only when unquoted.
  EXPECT_TRUE(IsMissing({"", false}));
  EXPECT_TRUE(IsMissing({"NA", false}));
  EXPECT_TRUE(IsMissing({"", true}));
  EXPECT_FALSE(IsMissing({"NA", true}));  // R quotes the text NA, not a missing value
}

// Tab- and semicolon-separated exports: the separator comes from the name
// (.tsv) or the first line; an empty cell is an empty field and blanks
// inside a field stay.
TEST(CsvRows, TakesTabsOrSemicolonsAsTheFirstLineShows) {
  using R = std::vector<std::vector<std::string>>;
  struct Case {
    const char* name;
    const char* fileName;
    std::string text;
    char separator;
    R rows;
  };
  // The separator cases show the precedence: a tab anywhere on the first line wins over commas, a
  // comma wins over semicolons, and a .tsv name (in any case) picks tabs even when the first line
  // has none.
  const Case cases[] = {
      {"tabs", "poll.csv", "a\tb\tc\nx y\t\t3\n", '\t', {{"a", "b", "c"}, {"x y", "", "3"}}},
      {"a .tsv name", "POLL.TSV", "a b\n1\t2\n", '\t', {{"a b"}, {"1", "2"}}},
      {"tabs and commas", "poll.csv", "a,b\tc\n1,2\t3\n", '\t', {{"a,b", "c"}, {"1,2", "3"}}},
      {"semicolons", "poll.csv", "a;b\n1,5;\"x;y\"\n", ';', {{"a", "b"}, {"1,5", "q:x;y"}}},
      {"semicolons and a comma", "poll.csv", "a;b,c\n", ',', {{"a;b", "c"}}},
      {"commas", "poll.csv", "a, b c ,\n", ',', {{"a", "b c", ""}}},
      {"tabs after a byte-order mark", "poll.csv", "\xEF\xBB\xBF" "a\tb\n", '\t', {{"a", "b"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The separator is chosen once, from the name and the text, and then the same text is split
    // with it, as a reader of a real file would do.
    const char separator = CsvSeparator(c.fileName, c.text);
    EXPECT_EQ(separator, c.separator);
    CsvRows rows(c.text, separator);
    R all;
    std::vector<CsvField> row;
    while (rows.Next(row)) {
      std::vector<std::string> fields;
      for (const CsvField& f : row) fields.push_back((f.quoted ? "q:" : "") + f.text);
      all.push_back(fields);
    }
    EXPECT_EQ(all, c.rows);
  }
}

using zlevo::Errc;
using zlevo::Field;
using zlevo::FileReadings;
using zlevo::SkipReason;

// Fixtures live in the input directory under the path that the ZLEVO_TEST_DATA macro supplies at
// build time.
std::string Fixture(const char* name) { return std::string(ZLEVO_TEST_DATA "/input/") + name; }

class CsvReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory name joins the process id and the test's name, so separate tests and
    // concurrent runs of the suite never share files. remove_all first clears anything an
    // interrupted run left behind.
    dir_ = fs::temp_directory_path() /
           ("zlevo_csv_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The file is written in binary mode so the line endings in the content reach the reader
  // unchanged. The temporary stream is destroyed, and so flushed and closed, at the end of its
  // statement, before ReadCsvFile opens the path.
  zlevo::Expected<FileReadings> ReadText(const std::string& content) {
    path_ = (dir_ / "poll.csv").string();
    std::ofstream(path_, std::ios::binary) << content;
    return zlevo::ReadCsvFile(path_, 2024);
  }

  fs::path dir_;
  // path_ is kept so the refusal test can build the expected error messages, which contain the
  // path.
  std::string path_;
};

// Inside this namespace the name Expected means this record, so every use of the result template
// is spelled zlevo::Expected. caseNo counts data rows from 1, skipped rows included.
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

// The defaulted == lets whole lists of skips be compared with one EXPECT_EQ.
struct Skip {
  std::int64_t recordNo;
  Field field;
  std::string text;
  SkipReason reason;
  bool operator==(const Skip&) const = default;
};

// Only these four fields of each SkippedRecord are kept for comparison.
std::vector<Skip> Skips(const FileReadings& read) {
  std::vector<Skip> skips;
  for (const zlevo::SkippedRecord& s : read.skipped) {
    skips.push_back({s.recordNo, s.field, s.text, s.reason});
  }
  return skips;
}

TEST_F(CsvReaderTest, ReadsTheFilesOfPandasAndR) {
  struct File {
    const char* file;
    std::vector<std::string> labels;
    std::vector<Skip> skipped;
    std::int64_t cases;
  };
  // The pandas file has six data rows, its second with an empty value. The R file has seven, its
  // second with value NA and its seventh with date NA. In both results, columns holds an empty
  // slot 0 and then the headers from 1, with the unnamed first header appearing as "column1".
  // Roles count from 1 in the same way.
  const File files[] = {
      {"pandas.csv",
       {"", "column1", "varname", "date", "value", "n", "topic", "comment"},
       {{2, Field::kValue, "", SkipReason::kNotANumber}},
       6},
      {"r-write.csv",
       {"", "column1", "variable", "date", "value", "ncases", "topic", "comment"},
       {{2, Field::kValue, "NA", SkipReason::kNotANumber},
        {7, Field::kDate, "NA", SkipReason::kNotADate}},
       7},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.file);
    const zlevo::Expected<FileReadings> read = zlevo::ReadCsvFile(Fixture(f.file), 2024);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read->columns, f.labels);
    EXPECT_EQ(read->roles.label, 2);
    EXPECT_EQ(read->roles.date, 3);
    EXPECT_EQ(read->roles.value, 4);
    EXPECT_EQ(read->roles.count, 5);
    // recordsInFile counts every data row, skipped ones too.
    EXPECT_EQ(read->recordsInFile, f.cases);
    EXPECT_EQ(Skips(*read), f.skipped);
    EXPECT_EQ(read->seriesCount, 2);
    ASSERT_EQ(read->readings.size(), 5u);
    for (int i = 0; i < 5; ++i) {
      const Expected& e = kFixtureRecords[i];
      const zlevo::Reading& r = read->readings[i];
      EXPECT_EQ(r.varname, e.label) << i;
      EXPECT_EQ(r.value, e.value) << i;
      EXPECT_EQ(r.ncases, e.ncases) << i;
      EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day, e.year * 10000 + e.month * 100 + e.day)
          << i;
      EXPECT_EQ(r.caseNo, e.caseNo) << i;
      // The selection finds each case's date by its case number.
      EXPECT_EQ(read->caseDays[e.caseNo], static_cast<float>(MDY2serial(e.year, e.month, e.day)))
          << i;
    }
    // caseDays is indexed by case number from 1, so it holds one entry more than there are
    // records. A skipped case keeps 0.
    EXPECT_EQ(read->caseDays.size(), static_cast<std::size_t>(f.cases) + 1);
    EXPECT_EQ(read->caseDays[2], 0.0f);  // skipped
    EXPECT_EQ(read->earliest, 34717);    // 18 January 1995
    EXPECT_EQ(read->latest, 35795);      // 31 December 1997
  }
}

// VALUE and PctLeft are both accepted value names, and PctLeft comes later, so the readings are
// 10.5 to 13 rather than 1 to 4. A role of 0 means there is no such column.
TEST_F(CsvReaderTest, TakesColumnsByNameAndDatesInBothForms) {
  // Names in any case, in any order, the last "value" column winning; no
  // count column; blanks and quotes around fields.
  const zlevo::Expected<FileReadings> read = ReadText(
      "Date,Extra,VALUE,VariaBle,PctLeft\n"
      "2001-02-03,x,1,A,10.5\n"
      "\"3/4/05\", y ,2,\"A\",  11\n"
      "2004-05-06T12:00:00,z,3,B,12\n"
      "2004-05-06 08:30,z,3,B,13\n"
      "2001-13-01,z,4,B,14\n"
      "2/30/2001,z,4,B,14\n"
      "20010203,z,4,B,14\n"
      "1/1/2000000000,z,4,B,14\n");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->roles.value, 5);
  EXPECT_EQ(read->roles.count, 0);
  ASSERT_EQ(read->readings.size(), 4u);
  // ISO dates may carry a time after T or a blank, and "3/4/05" is read as month/day with the year
  // 2005.
  const int dates[][3] = {{2001, 2, 3}, {2005, 3, 4}, {2004, 5, 6}, {2004, 5, 6}};
  const float values[] = {10.5f, 11.0f, 12.0f, 13.0f};
  for (int i = 0; i < 4; ++i) {
    const zlevo::Reading& r = read->readings[i];
    EXPECT_EQ(r.year, dates[i][0]) << i;
    EXPECT_EQ(r.month, dates[i][1]) << i;
    EXPECT_EQ(r.day, dates[i][2]) << i;
    EXPECT_EQ(r.value, values[i]) << i;
    // With no count column, every reading gets 1000 cases.
    EXPECT_EQ(r.ncases, 1000) << i;
  }
  // Month 13 and 30 February are not dates, the compact eight-digit form is not accepted, and a
  // year far out of range gets a reason of its own. Record numbers count data rows from 1.
  const std::vector<Skip> skipped = {
      {5, Field::kDate, "2001-13-01", SkipReason::kNotADate},
      {6, Field::kDate, "2/30/2001", SkipReason::kNotADate},
      {7, Field::kDate, "20010203", SkipReason::kNotADate},
      {8, Field::kDate, "1/1/2000000000", SkipReason::kYearOutOfRange},
  };
  EXPECT_EQ(Skips(*read), skipped);
}

TEST_F(CsvReaderTest, RefusesAFileWithoutALabelDateOrValueColumnOrRecord) {
  struct Case {
    const char* content;
    Errc code;
    std::string message;  // after "<file>"
  };
  // A file that is empty fails as unreadable, while a header with no rows, or with a row whose
  // only value is NA, fails as having no records.
  const Case cases[] = {
      {"date,value,n\nA,1/1/2000,1\n", Errc::kMissingColumn,
       " is named for the series label (variable or varname)"},
      {"varname,when,value\nA,1/1/2000,1\n", Errc::kMissingColumn, " is named for the date (date)"},
      {"varname,date,score\nA,1/1/2000,1\n", Errc::kMissingColumn,
       " is named for the value (value, index, dlpct or pctleft)"},
      {"varname,date,value\n", Errc::kNoRecords, ""},
      {"varname,date,value\nA,1/1/2000,NA\n", Errc::kNoRecords, ""},
      {"", Errc::kReadFailed, " (it is empty)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const zlevo::Expected<FileReadings> read = ReadText(c.content);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().code, c.code);
    // Missing-column messages read "No column of <path> is named for …", and the others put the
    // path after a colon.
    const std::string prefix = c.code == Errc::kMissingColumn ? "No column of "
                                                              : "No record could be read from file: ";
    EXPECT_EQ(read.error().message, prefix + path_ + c.message);
  }
}

// The case selection, reading the csv again: the other columns' numbers
// decide, text and NA cells match only "<>".
TEST_F(CsvReaderTest, SelectsCasesByTheValuesOfAnyColumn) {
  // The two expected sets differ only for column1, whose numbering starts at 0 in pandas and at 1
  // in R.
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
  // Each fixture is read once and every condition is applied to that same result. SelectCases also
  // gets the path because it reads the csv again for the other columns.
  for (const char* file : {"pandas.csv", "r-write.csv"}) {
    const zlevo::Expected<FileReadings> read = zlevo::ReadCsvFile(Fixture(file), 2024);
    ASSERT_TRUE(read) << read.error().message;
    for (const Selection& s : selections) {
      SCOPED_TRACE(std::string(file) + ": " + s.condition);
      const zlevo::Expected<zlevo::Condition> condition = zlevo::ParseCondition(s.condition);
      ASSERT_TRUE(condition) << condition.error().message;
      const zlevo::Expected<zlevo::Selection> kept =
          zlevo::SelectCases(*read, Fixture(file), *condition);
      ASSERT_TRUE(kept) << kept.error().message;
      std::set<std::int64_t> cases;
      for (const zlevo::Reading& r : kept->readings) cases.insert(r.caseNo);
      // The first letter of the file name picks which expected set applies.
      EXPECT_EQ(cases, file[0] == 'p' ? s.pandasKept : s.rKept);
      // The date range is that of the kept cases.
      std::int64_t first = 100000, last = 0;
      for (const Expected& e : kFixtureRecords) {
        if (cases.count(e.caseNo) == 0) continue;
        first = std::min(first, MDY2serial(e.year, e.month, e.day));
        last = std::max(last, MDY2serial(e.year, e.month, e.day));
      }
      EXPECT_EQ(kept->earliest, first);
      EXPECT_EQ(kept->latest, last);
    }
  }
  // No case kept.
  const zlevo::Expected<FileReadings> read = zlevo::ReadCsvFile(Fixture("pandas.csv"), 2024);
  ASSERT_TRUE(read);
  const zlevo::Expected<zlevo::Selection> none =
      zlevo::SelectCases(*read, Fixture("pandas.csv"), *zlevo::ParseCondition("comment=0"));
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().code, Errc::kNoCasesSelected);
}

}  // namespace
