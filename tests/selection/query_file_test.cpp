// The selection against a real Stata file, read again by the column scan.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "selection/query.h"
#include "shell/exit_status.h"

namespace {

// The file's cases (tools/make-selection-fixtures.py): label and serial day.
struct FileCase {
  const char* label;
  float date;
};
const FileCase kFileCases[] = {
    {}, {"a", 30000}, {"a", 30100}, {"b", 30200}, {"b", 30300}, {"a", 30400},
    {"c", 30500}, {"c", 30600}, {"b", 30700}, {"a", 30050}, {"c", 30800},
};
constexpr int kCases = 10;
// Records by series and date, as the ordering leaves them.
const int kSlotCase[] = {0, 1, 9, 2, 5, 3, 4, 8, 6, 7, 10};

RunState ReadState() {
  RunState state;
  state.fileType = 1;
  state.qcall = true;
  state.inFileName = ZLEVO_TEST_DATA "/selection/topics.dta";
  state.nCol = 6;
  state.colLabel = {"", "varname", "date", "value", "n", "topic", "subtopic"};
  state.N = kCases;
  state.inRecord.assign(kCases + 1, {});
  state.sngDate.assign(kCases + 1, 0.0f);
  for (int p = 1; p <= kCases; ++p) {
    const int i = kSlotCase[p];
    state.inRecord[p].varname = kFileCases[i].label;
    state.inRecord[p].caseNo = i;
    state.sngDate[i] = kFileCases[i].date;
  }
  return state;
}

TEST(QueryFile, DecidesCasesByTheValuesReadAgainFromTheFile) {
  struct FileSelection {
    const char* condition;
    std::set<int> kept;
  };
  const FileSelection selections[] = {
      {"TOPIC=1 and subtopic<3", {1, 8}},
      // Case 7's topic is missing: only "<>" holds for it.
      {"topic<>1", {4, 5, 6, 7, 9, 10}},
      {"topic>=0 and subtopic=2", {4, 8}},
      // The text column has no row, so subtopic holds the first one.
      {"varname=0 and subtopic>5", {3, 10}},
      {"topic=1 and subtopic<3 or subtopic>5", {1, 3, 8}},
  };
  for (const FileSelection& s : selections) {
    SCOPED_TRACE(s.condition);
    RunState state = ReadState();
    std::istringstream in(std::string("\n") + s.condition + "\n");
    std::ostringstream out;
    ASSERT_EQ(Query(state, in, out), 0) << out.str();
    std::vector<int> kept, expected;
    for (std::int64_t k = 1; k <= state.nRec && k <= kCases; ++k) {
      kept.push_back(static_cast<int>(state.inRecord[k].caseNo));
      EXPECT_EQ(state.sngDate[k], kFileCases[state.inRecord[k].caseNo].date);
    }
    for (int p = 1; p <= kCases; ++p) {
      if (s.kept.count(kSlotCase[p])) expected.push_back(kSlotCase[p]);
    }
    EXPECT_EQ(kept, expected);
  }
}

}  // namespace
