// Date texts that every reader takes alike: a first field of four digits
// is a year (year-month-day), any other is a month (month/day/year); a
// month outside 1..12 or a day outside 1..31 leaves the record out as a date
// that is no date. The same texts go through a text file, a csv file and a
// Stata column of date texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "stata/dta_test_util.h"
#include "zlevo/read.h"

namespace {

using dta_test::Bytes;

struct DateCase {
  const char* text;
  int ymd;  // year * 10000 + month * 100 + day as read; 0 when left out
};

// Worked out by hand. 1995-01-18 was once month 1995 (a year in 2160) and
// 18/01/1995 June 1996.
const DateCase kDates[] = {
    {"1995-01-18", 19950118},
    {"1995/1/8", 19950108},
    {"1/18/1995", 19950118},
    {"12-31-95", 19951231},
    {"18/01/1995", 0},
    {"13/1/1995", 0},
    {"1/32/1995", 0},
    {"0/5/1995", 0},
    {"1/0/1995", 0},
    {"1995-13-01", 0},
    {"1995-01-00", 0},
};

struct Outcome {
  std::vector<int> kept;                 // ymd of each reading, in case order
  std::vector<std::int64_t> notADates;   // records left out as no date
};

Outcome Summarise(const zlevo::Expected<zlevo::FileReadings>& read) {
  Outcome o;
  EXPECT_TRUE(read) << read.error().message;
  if (!read) return o;
  std::vector<std::pair<std::int64_t, int>> byCase;
  for (const zlevo::Reading& r : read->readings) {
    byCase.emplace_back(r.caseNo, r.year * 10000 + r.month * 100 + r.day);
  }
  std::sort(byCase.begin(), byCase.end());
  for (const auto& [c, ymd] : byCase) o.kept.push_back(ymd);
  for (const zlevo::SkippedRecord& s : read->skipped) {
    EXPECT_EQ(s.field, zlevo::Field::kDate) << s.recordNo;
    EXPECT_EQ(s.reason, zlevo::SkipReason::kNotADate) << s.recordNo;
    o.notADates.push_back(s.recordNo);
  }
  return o;
}

TEST(DateTexts, EveryReaderTakesAFourDigitFirstFieldAsTheYearAndRefusesImpossibleDates) {
  Outcome expected;
  for (std::size_t i = 0; i < std::size(kDates); ++i) {
    if (kDates[i].ymd != 0) {
      expected.kept.push_back(kDates[i].ymd);
    } else {
      expected.notADates.push_back(static_cast<std::int64_t>(i) + 1);
    }
  }

  std::string text, csv = "varname,date,value\n";
  Bytes stata;
  for (const DateCase& d : kDates) {
    text += std::string("s ") + d.text + " 50 100\n";
    csv += std::string("s,") + d.text + ",50\n";
    dta_test::PutText(stata, "s", 2);
    dta_test::PutText(stata, d.text, 12);
    dta_test::PutFloat(stata, 50.0f);
  }

  const Outcome fromText = Summarise(zlevo::ReadTextContent(text, "t.txt", 2024));
  EXPECT_EQ(fromText.kept, expected.kept) << "text";
  EXPECT_EQ(fromText.notADates, expected.notADates) << "text";

  dta_test::TempFile csvFile(Bytes(csv.begin(), csv.end()), ".csv");
  const Outcome fromCsv = Summarise(zlevo::ReadCsvFile(csvFile.path(), 2024));
  EXPECT_EQ(fromCsv.kept, expected.kept) << "csv";
  EXPECT_EQ(fromCsv.notADates, expected.notADates) << "csv";

  const Bytes dta = dta_test::BinaryDta(
      114, {{2, "varname"}, {12, "date"}, {254, "value"}},
      static_cast<std::int32_t>(std::size(kDates)), stata);
  const zlevo::Expected<zlevo::StataFile> file =
      zlevo::OpenStataBytes(std::string(dta.begin(), dta.end()), "t.dta");
  ASSERT_TRUE(file) << file.error().message;
  const Outcome fromStata = Summarise(
      zlevo::ReadStataRecords(*file, zlevo::FindColumnRoles(file->columns()), 2024));
  EXPECT_EQ(fromStata.kept, expected.kept) << "Stata";
  EXPECT_EQ(fromStata.notADates, expected.notADates) << "Stata";
}

}  // namespace
