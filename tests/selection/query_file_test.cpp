// The case selection of a real Stata file, whose condition columns are read
// again from the file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "zlevo/read.h"
#include "zlevo/select.h"

namespace {

const std::string kFile = ZLEVO_TEST_DATA "/selection/topics.dta";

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

TEST(QueryFile, DecidesCasesByTheValuesReadAgainFromTheFile) {
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadFile(kFile, 2024);
  ASSERT_TRUE(read) << read.error().message;
  ASSERT_EQ(read->readings.size(), static_cast<std::size_t>(kCases));
  for (int p = 1; p <= kCases; ++p) {
    EXPECT_EQ(read->readings[p - 1].caseNo, kSlotCase[p]) << p;
    EXPECT_EQ(read->readings[p - 1].varname, kFileCases[kSlotCase[p]].label) << p;
  }
  struct FileSelection {
    const char* condition;
    std::set<int> kept;
    std::int64_t first, last;  // the earliest and latest day kept
  };
  const FileSelection selections[] = {
      {"TOPIC=1 and subtopic<3", {1, 8}, 30000, 30700},
      // Case 7's topic is missing: only "<>" holds for it.
      {"topic<>1", {4, 5, 6, 7, 9, 10}, 30050, 30800},
      {"topic>=0 and subtopic=2", {4, 8}, 30300, 30700},
      // The text column has no values: it compares 0.
      {"varname=0 and subtopic>5", {3, 10}, 30200, 30800},
      {"topic=1 and subtopic<3 or subtopic>5", {1, 3, 8}, 30000, 30700},
  };
  for (const FileSelection& s : selections) {
    SCOPED_TRACE(s.condition);
    const zlevo::Expected<zlevo::Selection> kept =
        zlevo::SelectCases(*read, kFile, *zlevo::ParseCondition(s.condition));
    ASSERT_TRUE(kept) << kept.error().message;
    std::vector<int> cases, expected;
    for (const zlevo::Reading& r : kept->readings) cases.push_back(static_cast<int>(r.caseNo));
    for (int p = 1; p <= kCases; ++p) {
      if (s.kept.count(kSlotCase[p])) expected.push_back(kSlotCase[p]);
    }
    EXPECT_EQ(cases, expected);
    EXPECT_EQ(kept->earliest, s.first);
    EXPECT_EQ(kept->latest, s.last);
  }
}

}  // namespace
