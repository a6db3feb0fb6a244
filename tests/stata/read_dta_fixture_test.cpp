// ReadDta on files written by pandas and readstat, against the values pandas
// reads back from them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "stata/dta_test_util.h"

using namespace dta_test;

namespace {

struct Fixture {
  const char* file;
  const char* expected;  // <name>.csv beside it
};

const Fixture kFixtures[] = {
    {"records-v114-lsf.dta", "records"},   {"records-v114-msf.dta", "records"},
    {"records-v117-lsf.dta", "records"},   {"records-v117-msf.dta", "records"},
    {"records-v118-lsf.dta", "records"},   {"records-v118-msf.dta", "records"},
    {"records-v119-lsf.dta", "records"},   {"records-v119-msf.dta", "records"},
    {"missing-v114-lsf.dta", "missing"},   {"missing-v114-msf.dta", "missing"},
    {"missing-v117-lsf.dta", "missing"},   {"missing-v117-msf.dta", "missing"},
    {"missing-v118-lsf.dta", "missing"},   {"missing-v118-msf.dta", "missing"},
    {"missing-v119-lsf.dta", "missing"},   {"missing-v119-msf.dta", "missing"},
    {"readstat.dta", "readstat"},          {"wide-v117-lsf.dta", "wide"},
    {"wide-v117-msf.dta", "wide"},         {"wide-v118-lsf.dta", "wide"},
    {"wide-v118-msf.dta", "wide"},         {"label-v117-lsf.dta", "records"},
    {"strl-v117-lsf.dta", "strl"},         {"strl-v118-lsf.dta", "strl"},
    // Dates in milliseconds (pandas' default for datetimes), weeks, months,
    // quarters, half-years and years.
    {"dates-tc-v114-lsf.dta", "dates-tc"}, {"dates-tc-v114-msf.dta", "dates-tc"},
    {"dates-tc-v117-lsf.dta", "dates-tc"}, {"dates-tc-v117-msf.dta", "dates-tc"},
    {"dates-tc-v118-lsf.dta", "dates-tc"}, {"dates-tc-v118-msf.dta", "dates-tc"},
    {"dates-tc-v119-lsf.dta", "dates-tc"}, {"dates-tc-v119-msf.dta", "dates-tc"},
    {"dates-tw-v118-lsf.dta", "dates-tw"}, {"dates-tm-v118-lsf.dta", "dates-tm"},
    {"dates-tq-v118-lsf.dta", "dates-tq"}, {"dates-th-v118-lsf.dta", "dates-th"},
    {"dates-ty-v118-lsf.dta", "dates-ty"},
    {"strl-v119-lsf.dta", "strl"},         {"strllabel-v117-lsf.dta", "strllabel"},
    {"strllabel-v118-lsf.dta", "strllabel"}, {"strllabel-v119-lsf.dta", "strllabel"},
    {"encoded-v114-lsf.dta", "encoded"},   {"encoded-v114-msf.dta", "encoded"},
    {"encoded-v117-lsf.dta", "encoded"},   {"encoded-v117-msf.dta", "encoded"},
    {"encoded-v118-lsf.dta", "encoded"},   {"encoded-v118-msf.dta", "encoded"},
    {"partlabel-v114-lsf.dta", "partlabel"}, {"partlabel-v114-msf.dta", "partlabel"},
    {"partlabel-v118-lsf.dta", "partlabel"}, {"partlabel-v118-msf.dta", "partlabel"},
};

// A date as pandas read it back: a Stata day count, or the calendar day
// ("2003-08-01") of a date in another unit.
float SerialDay(const std::string& field) {
  int year = 0, month = 0, day = 0;
  if (std::sscanf(field.c_str(), "%d-%d-%d", &year, &month, &day) == 3 && field.size() == 10)
    return static_cast<float>(MDY2serial(year, month, day));
  return static_cast<float>(21916.0 + std::strtod(field.c_str(), nullptr));
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

class FixtureRead : public ::testing::TestWithParam<Fixture> {};

TEST_P(FixtureRead, RecordsMatchWhatPandasReadsBack) {
  const Fixture& fx = GetParam();
  const Expected e = LoadExpected(fx.expected);
  ReadRun run;
  ReadFile(run, DataPath(fx.file));
  ASSERT_EQ(run.rc, 0) << run.out;
  const RunState& s = run.state;

  ASSERT_EQ(s.nCol, static_cast<int>(e.columns.size()));
  for (std::size_t c = 0; c < e.columns.size(); ++c) EXPECT_EQ(s.colLabel[c + 1], Lower(e.columns[c]));

  // Every fixture lists the four roles first: label, date, value, count.
  const int labelCol = 0, dateCol = 1, valueCol = 2, countCol = 3;
  std::int64_t kept = 0, noValue = 0, noDate = 0;
  std::int64_t minDate = 50000, maxDate = -10000;
  for (std::size_t i = 0; i < e.rows.size(); ++i) {
    const auto& row = e.rows[i];
    if (row[valueCol].empty() || row[dateCol].empty()) {
      ++(row[valueCol].empty() ? noValue : noDate);
      EXPECT_EQ(s.sngDate[i + 1], 0.0f);
      continue;
    }
    ++kept;
    ASSERT_LT(kept, static_cast<std::int64_t>(s.inRecord.size()));
    const inData& rec = s.inRecord[kept];
    SCOPED_TRACE("case " + std::to_string(i + 1));
    EXPECT_EQ(rec.caseNo, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(rec.varname, row[labelCol]);
    EXPECT_EQ(rec.value, static_cast<float>(std::strtod(row[valueCol].c_str(), nullptr)));
    const double n = row[countCol].empty() ? 0.0 : std::strtod(row[countCol].c_str(), nullptr);
    EXPECT_EQ(rec.ncases, n == 0.0 ? 1000 : static_cast<std::int64_t>(std::trunc(n)));
    const float date = SerialDay(row[dateCol]);
    EXPECT_EQ(s.sngDate[i + 1], date);  // by case
    EXPECT_EQ(s.lPointer[kept], kept);
    minDate = std::min(minDate, static_cast<std::int64_t>(date));
    maxDate = std::max(maxDate, static_cast<std::int64_t>(date));
    if (CalendarReady()) {
      EXPECT_EQ(MDY2serial(rec.year, rec.month, rec.day), static_cast<std::int64_t>(date));
    }
  }
  EXPECT_EQ(s.N, kept);
  EXPECT_EQ(static_cast<std::int64_t>(s.inRecord.size()), kept + 1);
  EXPECT_EQ(s.sngDate.size(), e.rows.size() + 1);
  EXPECT_EQ(s.minDate, minDate);
  EXPECT_EQ(s.maxDate, maxDate);

  std::string skipped;
  if (noValue + noDate > 0) {
    skipped = "Skipped " + std::to_string(noValue + noDate) + " of " + std::to_string(e.rows.size()) +
              " records:";
    const char* sep = " ";
    if (noValue) { skipped += sep + std::to_string(noValue) + " with a missing value"; sep = ", "; }
    if (noDate) skipped += sep + std::to_string(noDate) + " with a missing date";
    skipped += ".\n";
    EXPECT_NE(run.out.find(skipped), std::string::npos) << run.out;
  } else {
    EXPECT_EQ(run.out.find("Skipped"), std::string::npos) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, FixtureRead, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) {
                           std::string n = info.param.file;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
