// Fields of the csv files written for other programs: a csv reader gets
// every text back whole.
#include "report/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/csv_reader.h"

namespace {

TEST(CsvQuoted, EveryTextReadsBackWholeAndPlainTextsStayPlain) {
  const std::pair<std::string, std::string> cases[] = {
      {"Austria", "Austria"},
      {"Bolivia, Plurinational", "\"Bolivia, Plurinational\""},
      {"said \"more\"", "\"said \"\"more\"\"\""},
      {" leading", "\" leading\""},
      {"trailing\t", "\"trailing\t\""},
      {"", "\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"NA", "NA"},  // as written: the unit of a cell NA is no unit, never written
  };
  std::string line;
  for (const auto& [text, quoted] : cases) {
    EXPECT_EQ(zlevo::CsvQuoted(text), quoted) << text;
    if (!line.empty()) line += ',';
    line += zlevo::CsvQuoted(text);
  }
  line += '\n';
  CsvRows rows(line);
  std::vector<CsvField> row;
  ASSERT_TRUE(rows.Next(row));
  ASSERT_EQ(row.size(), std::size(cases));
  for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(row[i].text, cases[i].first) << i;
}

TEST(ShortestText, SingleValuesKeepTheirFewDigits) {
  EXPECT_EQ(zlevo::ShortestText(0.1f), "0.1");
  EXPECT_EQ(zlevo::ShortestText(static_cast<double>(0.1f)), "0.10000000149011612");
  EXPECT_EQ(zlevo::ShortestText(-2.5), "-2.5");
  EXPECT_EQ(zlevo::ShortestText(100.0f), "100");
}

}  // namespace
