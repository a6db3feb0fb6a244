// QueryDta: the second, silent reading that collects the condition columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "selection/query_dta.h"
#include "stata/dta_test_util.h"

using namespace dta_test;

namespace {

struct Scan {
  RunState state;
  int rc = -1;
  std::string out;
};

void RunScan(Scan& scan, const std::string& path, std::vector<int> condVar) {
  scan.state.condVar = condVar;
  std::ostringstream out;
  scan.rc = QueryDta(scan.state, path, static_cast<int>(condVar.size()) - 1, out);
  scan.out = out.str();
}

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
// subtopic: one row each, in column order, for every case of the file (the
// case whose value is missing included); a missing topic becomes NaN.
TEST(QueryDta, FillsOneRowPerConditionColumnInColumnOrder) {
  struct Case {
    const char* file;
    const char* expected;
    std::vector<int> condVar;
    std::vector<int> rowColumns;  // csv column of each row
  };
  const Case cases[] = {
      {"records-v114-lsf.dta", "records", {0, 6, 5, 6}, {4, 5}},
      {"records-v118-msf.dta", "records", {0, 6, 5, 6}, {4, 5}},
      {"records-v119-lsf.dta", "records", {0, 6, 5, 6}, {4, 5}},
      {"missing-v117-msf.dta", "missing", {0, 5, 1}, {4}},  // column 1 holds text: no row
      {"readstat.dta", "readstat", {0, 5}, {4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Expected e = LoadExpected(c.expected);
    Scan scan;
    RunScan(scan, DataPath(c.file), c.condVar);
    ASSERT_EQ(scan.rc, 0) << scan.out;
    EXPECT_EQ(scan.out, "");
    const RunState& s = scan.state;
    const auto N = static_cast<std::int64_t>(e.rows.size());
    EXPECT_EQ(s.N, N);
    EXPECT_EQ(s.nRecords, N);
    ASSERT_EQ(static_cast<std::int64_t>(s.lPointer.size()), N + 1);
    EXPECT_EQ(s.lPointer[N], N);
    EXPECT_EQ(s.nCol, static_cast<int>(e.columns.size()));
    EXPECT_EQ(s.nVar, s.nCol);
    ASSERT_EQ(s.qHold.size(), c.rowColumns.size() + 1);
    ASSERT_EQ(s.qRow.size(), e.columns.size() + 1);
    for (std::size_t row = 1; row <= c.rowColumns.size(); ++row) {
      EXPECT_EQ(s.qRow[c.rowColumns[row - 1] + 1], static_cast<int>(row));
      ASSERT_EQ(static_cast<std::int64_t>(s.qHold[row].size()), N + 1);
      for (std::int64_t i = 1; i <= N; ++i) {
        SCOPED_TRACE("row " + std::to_string(row) + " case " + std::to_string(i));
        ExpectSame(s.qHold[row][i], Number(e.rows[i - 1][c.rowColumns[row - 1]]));
      }
    }
  }
}

TEST(QueryDta, StoresSignedBytesAndDoublesInSinglePrecision) {
  Bytes data;
  PutText(data, "abc", 3);
  Put(data, 1, 2);
  PutDouble(data, 0.1);
  data.push_back(0xFF);
  TempFile file(BinaryDta(115, {{3, "varname"}, {252, "date"}, {255, "value"}, {251, "n"}}, 1, data));
  Scan scan;
  RunScan(scan, file.path(), {0, 4, 3});
  ASSERT_EQ(scan.rc, 0) << scan.out;
  ASSERT_EQ(scan.state.qHold.size(), 3u);
  EXPECT_EQ(scan.state.qHold[1][1], 0.1f);
  EXPECT_EQ(scan.state.qHold[2][1], -1.0f);
}

TEST(QueryDta, ReadsOnlyTheGivenNumberOfComparisons) {
  Scan scan;
  scan.state.condVar = {0, 5, 6};
  std::ostringstream out;
  ASSERT_EQ(QueryDta(scan.state, DataPath("records-v118-lsf.dta"), 1, out), 0);
  EXPECT_EQ(scan.state.qHold.size(), 2u);  // topic only
  EXPECT_EQ(scan.state.qRow[5], 1);
  EXPECT_EQ(scan.state.qRow[6], 0);
}

TEST(QueryDta, AFileThatCannotBeOpenedLeavesTheStateAlone) {
  Scan scan;
  scan.state.qHold = {{}, {1.0f, 2.0f}};
  RunScan(scan, "/nonexistent/folder/none.dta", {0, 1});
  EXPECT_EQ(scan.rc, 99);
  EXPECT_EQ(scan.out, "Unable to open file");
  EXPECT_EQ(scan.state.qHold.size(), 2u);
  EXPECT_EQ(scan.state.N, 0);
}

}  // namespace
