// QueryDta: the second, silent reading that collects the condition columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "selection/query_dta.h"
#include "stata/dta_test_util.h"

using namespace dta_test;

namespace {

float Number(const std::string& field) {
  return field.empty() ? std::nanf("") : static_cast<float>(std::strtod(field.c_str(), nullptr));
}

void ExpectSame(float got, float want) {
  if (std::isnan(want)) {
    EXPECT_TRUE(std::isnan(got)) << got;
  } else {
    EXPECT_EQ(got, want);
  }
}

// Columns 5 (topic) and 6 (subtopic) named in the order subtopic, topic,
// subtopic: values for each once, in column order, for every case of the
// file (the case whose value is missing included); a missing topic is NaN.
TEST(QueryDta, GivesTheValuesOfEachNamedNumericColumnInEveryCase) {
  struct Case {
    const char* file;
    const char* expected;
    std::vector<int> columns;     // as the comparisons name them
    std::vector<int> csvColumns;  // of those with values, in the expected csv
  };
  const Case cases[] = {
      {"records-v114-lsf.dta", "records", {6, 5, 6}, {4, 5}},
      {"records-v118-msf.dta", "records", {6, 5, 6}, {4, 5}},
      {"records-v119-lsf.dta", "records", {6, 5, 6}, {4, 5}},
      {"missing-v117-msf.dta", "missing", {5, 1, 0}, {4}},  // column 1 holds text: no values
      {"readstat.dta", "readstat", {5}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Expected e = LoadExpected(c.expected);
    const zlevo::Expected<zlevo::CaseValues> scan = QueryDta(DataPath(c.file), c.columns);
    ASSERT_TRUE(scan) << scan.error().message;
    const auto N = static_cast<std::int64_t>(e.rows.size());
    EXPECT_EQ(scan->cases, N);
    std::vector<int> withValues;
    for (int csv : c.csvColumns) withValues.push_back(csv + 1);
    EXPECT_EQ(scan->columns, withValues);
    for (int csv : c.csvColumns) {
      const std::vector<float>* values = scan->Of(csv + 1);
      ASSERT_NE(values, nullptr);
      ASSERT_EQ(static_cast<std::int64_t>(values->size()), N + 1);
      for (std::int64_t i = 1; i <= N; ++i) {
        SCOPED_TRACE("column " + std::to_string(csv + 1) + " case " + std::to_string(i));
        ExpectSame((*values)[i], Number(e.rows[i - 1][csv]));
      }
    }
    EXPECT_EQ(scan->Of(1), nullptr);
  }
}

TEST(QueryDta, StoresSignedBytesAndDoublesInSinglePrecision) {
  Bytes data;
  PutText(data, "abc", 3);
  Put(data, 1, 2);
  PutDouble(data, 0.1);
  data.push_back(0xFF);
  TempFile file(BinaryDta(115, {{3, "varname"}, {252, "date"}, {255, "value"}, {251, "n"}}, 1, data));
  const zlevo::Expected<zlevo::CaseValues> scan = QueryDta(file.path(), {4, 3});
  ASSERT_TRUE(scan) << scan.error().message;
  EXPECT_EQ((*scan->Of(3))[1], 0.1f);
  EXPECT_EQ((*scan->Of(4))[1], -1.0f);
}

TEST(QueryDta, AFileThatCannotBeReadAgainSaysWhichAndWhy) {
  const zlevo::Expected<zlevo::CaseValues> scan = QueryDta("/nonexistent/folder/none.dta", {1});
  ASSERT_FALSE(scan);
  EXPECT_EQ(scan.error().code, zlevo::Errc::kOpenFailed);
  EXPECT_EQ(scan.error().message,
            "Unable to open /nonexistent/folder/none.dta: No such file or directory");
}

}  // namespace
