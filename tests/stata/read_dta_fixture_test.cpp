// Stata files written by pandas and readstat, read as the library reads them
// and as the dialog program shows them, against the values pandas reads back
// from them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "zlevo/read.h"

#include "stata/dta_test_util.h"

using namespace dta_test;

namespace {

// Pairs a fixture file with the csv pandas wrote from it, and with the skip line the dialog
// program must print for it.
struct Fixture {
  const char* file;
  const char* expected;  // <name>.csv beside it
  const char* skipped;   // the line that names the records left out ("" for none)
};

// Counted by hand from the csv files: an empty value or date leaves a record out.
const char kRecordsSkip[] = "Skipped 1 of 7 records: 1 with a missing value.\n";
// These skip lines report the missing values and the missing dates separately, one count each.
const char kMissingSkip[] = "Skipped 2 of 5 records: 1 with a missing value, 1 with a missing date.\n";
const char kDatesSkip[] = "Skipped 1 of 7 records: 1 with a missing date.\n";

// Files holding the same data in different releases share a single csv and skip line.
const Fixture kFixtures[] = {
    {"records-v114-lsf.dta", "records", kRecordsSkip},
    {"records-v114-msf.dta", "records", kRecordsSkip},
    {"records-v117-lsf.dta", "records", kRecordsSkip},
    {"records-v117-msf.dta", "records", kRecordsSkip},
    {"records-v118-lsf.dta", "records", kRecordsSkip},
    {"records-v118-msf.dta", "records", kRecordsSkip},
    {"records-v119-lsf.dta", "records", kRecordsSkip},
    {"records-v119-msf.dta", "records", kRecordsSkip},
    {"missing-v114-lsf.dta", "missing", kMissingSkip},
    {"missing-v114-msf.dta", "missing", kMissingSkip},
    {"missing-v117-lsf.dta", "missing", kMissingSkip},
    {"missing-v117-msf.dta", "missing", kMissingSkip},
    {"missing-v118-lsf.dta", "missing", kMissingSkip},
    {"missing-v118-msf.dta", "missing", kMissingSkip},
    {"missing-v119-lsf.dta", "missing", kMissingSkip},
    {"missing-v119-msf.dta", "missing", kMissingSkip},
    {"readstat.dta", "readstat", kMissingSkip},
    {"wide-v117-lsf.dta", "wide", ""},
    {"wide-v117-msf.dta", "wide", ""},
    {"wide-v118-lsf.dta", "wide", ""},
    {"wide-v118-msf.dta", "wide", ""},
    {"label-v117-lsf.dta", "records", kRecordsSkip},
    {"strl-v117-lsf.dta", "strl", ""},
    {"strl-v118-lsf.dta", "strl", ""},
    // Dates in milliseconds (pandas' default for datetimes), weeks, months,
    // quarters, half-years and years.
    {"dates-tc-v114-lsf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v114-msf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v117-lsf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v117-msf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v118-lsf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v118-msf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v119-lsf.dta", "dates-tc", kDatesSkip},
    {"dates-tc-v119-msf.dta", "dates-tc", kDatesSkip},
    {"dates-tw-v118-lsf.dta", "dates-tw", kDatesSkip},
    {"dates-tm-v118-lsf.dta", "dates-tm", kDatesSkip},
    {"dates-tq-v118-lsf.dta", "dates-tq", kDatesSkip},
    {"dates-th-v118-lsf.dta", "dates-th", kDatesSkip},
    {"dates-ty-v118-lsf.dta", "dates-ty", kDatesSkip},
    {"strl-v119-lsf.dta", "strl", ""},
    {"strllabel-v117-lsf.dta", "strllabel", ""},
    {"strllabel-v118-lsf.dta", "strllabel", ""},
    {"strllabel-v119-lsf.dta", "strllabel", ""},
    {"encoded-v114-lsf.dta", "encoded", ""},
    {"encoded-v114-msf.dta", "encoded", ""},
    {"encoded-v117-lsf.dta", "encoded", ""},
    {"encoded-v117-msf.dta", "encoded", ""},
    {"encoded-v118-lsf.dta", "encoded", ""},
    {"encoded-v118-msf.dta", "encoded", ""},
    {"partlabel-v114-lsf.dta", "partlabel", ""},
    {"partlabel-v114-msf.dta", "partlabel", ""},
    {"partlabel-v118-lsf.dta", "partlabel", ""},
    {"partlabel-v118-msf.dta", "partlabel", ""},
};

// A date as pandas read it back: a Stata day count, or the calendar day
// ("2003-08-01") of a date in another unit.
float SerialDay(const std::string& field) {
  // Exactly ten characters that parse as three dash-separated numbers form a calendar day. For
  // example, "2003-08-01" becomes MDY2serial(2003, 8, 1). Any other field is a Stata day count
  // added to 21916, so "0" becomes 21916, that is, 1 January 1960.
  int year = 0, month = 0, day = 0;
  if (std::sscanf(field.c_str(), "%d-%d-%d", &year, &month, &day) == 3 && field.size() == 10)
    return static_cast<float>(MDY2serial(year, month, day));
  return static_cast<float>(21916.0 + std::strtod(field.c_str(), nullptr));
}

// Column names are compared lower-cased, because that is how the reader reports them.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class FixtureRead : public ::testing::TestWithParam<Fixture> {};

TEST_P(FixtureRead, RecordsMatchWhatPandasReadsBack) {
  const Fixture& fx = GetParam();
  const Expected e = LoadExpected(fx.expected);
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadFile(DataPath(fx.file), 2024);
  ASSERT_TRUE(read) << read.error().message;

  // The reader's column list has an unused entry at index 0, so its names start at 1, one place
  // after the csv header's.
  ASSERT_EQ(read->columns.size(), e.columns.size() + 1);
  for (std::size_t c = 0; c < e.columns.size(); ++c) {
    EXPECT_EQ(read->columns[c + 1], Lower(e.columns[c]));
  }
  EXPECT_EQ(read->recordsInFile, static_cast<std::int64_t>(e.rows.size()));

  // Every fixture lists the four roles first: label, date, value, count.
  const int labelCol = 0, dateCol = 1, valueCol = 2, countCol = 3;
  // Readings are keyed by case number, so a skipped case shows up as a missing key.
  std::map<std::int64_t, const zlevo::Reading*> byCase;
  for (const zlevo::Reading& r : read->readings) byCase[r.caseNo] = &r;
  std::map<std::int64_t, zlevo::Field> skipped;
  // Every skip in these fixtures must be for a missing field. The map records which field it was.
  for (const zlevo::SkippedRecord& k : read->skipped) {
    EXPECT_EQ(k.reason, zlevo::SkipReason::kMissing);
    skipped[k.recordNo] = k.field;
  }
  std::optional<std::int64_t> minDate, maxDate;
  for (std::size_t i = 0; i < e.rows.size(); ++i) {
    const auto& row = e.rows[i];
    const auto caseNo = static_cast<std::int64_t>(i + 1);
    SCOPED_TRACE("case " + std::to_string(caseNo));
    // The value is checked first, so a record missing both its value and its date is expected to
    // be skipped for the value.
    if (row[valueCol].empty() || row[dateCol].empty()) {
      EXPECT_EQ(byCase.count(caseNo), 0u);
      EXPECT_EQ(skipped[caseNo], row[valueCol].empty() ? zlevo::Field::kValue : zlevo::Field::kDate);
      // A skipped case keeps a day of 0 in caseDays.
      EXPECT_EQ(read->caseDays[caseNo], 0.0f);
      continue;
    }
    ASSERT_EQ(byCase.count(caseNo), 1u);
    const zlevo::Reading& rec = *byCase[caseNo];
    EXPECT_EQ(rec.varname, row[labelCol]);
    EXPECT_EQ(rec.value, static_cast<float>(std::strtod(row[valueCol].c_str(), nullptr)));
    const double n = row[countCol].empty() ? 0.0 : std::strtod(row[countCol].c_str(), nullptr);
    // An empty or zero count becomes 1000. Any other count is truncated toward zero.
    EXPECT_EQ(rec.ncases, n == 0.0 ? 1000 : static_cast<std::int64_t>(std::trunc(n)));
    const float date = SerialDay(row[dateCol]);
    EXPECT_EQ(read->caseDays[caseNo], date);
    // The year, month and day kept with each reading must come back to the same serial day as
    // caseDays.
    EXPECT_EQ(MDY2serial(rec.year, rec.month, rec.day), static_cast<std::int64_t>(date));
    const auto day = static_cast<std::int64_t>(date);
    minDate = minDate ? std::min(*minDate, day) : day;
    maxDate = maxDate ? std::max(*maxDate, day) : day;
  }
  // Each csv row is either a reading or a skip, never both and never neither.
  EXPECT_EQ(read->readings.size() + skipped.size(), e.rows.size());
  // caseDays is indexed from 1, so it holds one more slot than there are records.
  EXPECT_EQ(read->caseDays.size(), e.rows.size() + 1);
  // Earliest and latest cover only the records that were kept. value() throws if a fixture keeps
  // none.
  EXPECT_EQ(read->earliest, minDate.value());
  EXPECT_EQ(read->latest, maxDate.value());

  // The dialog program names the records left out in one line.
  ReadRun run;
  // This is dta_test::ReadFile, which runs DataIn with no answers, as distinct from the library
  // read above.
  ReadFile(run, DataPath(fx.file));
  ASSERT_EQ(run.rc, 0) << run.out;
  // An empty skip line means no "Skipped" text may appear anywhere in the output.
  if (*fx.skipped) {
    EXPECT_NE(run.out.find(fx.skipped), std::string::npos) << run.out;
  } else {
    EXPECT_EQ(run.out.find("Skipped"), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FixtureRead, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           // Test names may only use letters, digits and underscores, so the dots
                           // and dashes in file names become underscores.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
