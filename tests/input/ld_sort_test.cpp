#include "input/ld_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Built by appending: GCC 12 warns falsely about "s" + std::string.
std::string SeriesName(int l) {
  std::string name = "s";
  name += std::to_string(l);
  return name;
}

struct Rec {
  std::string label;
  int year, month, day;
};

RunState StateWith(const std::vector<Rec>& recs) {
  RunState state;
  for (const Rec& r : recs) {
    inData d;
    d.varname = r.label;
    d.year = r.year;
    d.month = r.month;
    d.day = r.day;
    d.ncases = 1000;
    d.caseNo = static_cast<std::int64_t>(state.inRecord.size());
    state.inRecord.push_back(d);
    state.lPointer.push_back(d.caseNo);
  }
  state.N = static_cast<std::int64_t>(recs.size());
  return state;
}

struct SortCase {
  const char* name;
  std::vector<Rec> input;
  std::vector<int> expectedCaseOrder;  // file positions, in slot order
  int nVar;
};

TEST(LDSort, OrdersBySeriesOfFirstAppearanceThenDate) {
  const std::vector<SortCase> cases = {
      {"A 2001, B 1999, A 1999",
       {{"A", 2001, 1, 1}, {"B", 1999, 1, 1}, {"A", 1999, 1, 1}}, {3, 1, 2}, 2},
      {"labels differ in case",
       {{"gdp", 2001, 1, 1}, {"GDP", 2000, 1, 1}, {"gdp", 2000, 1, 1}}, {3, 1, 2}, 2},
      {"a label returns after another",
       {{"A", 2000, 1, 1}, {"B", 2000, 1, 1}, {"A", 2001, 1, 1}}, {1, 3, 2}, 2},
      {"already in order",
       {{"B", 1990, 5, 1}, {"B", 1991, 1, 1}, {"A", 1980, 1, 1}}, {1, 2, 3}, 2},
      {"same series and day keep file order",
       {{"A", 2000, 1, 1}, {"B", 1990, 1, 1}, {"A", 2000, 1, 1}, {"A", 1999, 1, 1},
        {"A", 2000, 1, 1}},
       {4, 1, 3, 5, 2}, 2},
      // Far dates would carry a packed label*100000+day key into the next series.
      {"far dates stay within their series",
       {{"A", 2310, 1, 1}, {"B", 1905, 1, 1}, {"A", 1905, 1, 1}, {"B", 1800, 1, 1}},
       {3, 1, 4, 2}, 2},
      {"one record", {{"Z", 2000, 1, 1}}, {1}, 1},
  };
  for (const SortCase& c : cases) {
    RunState state = StateWith(c.input);
    LDSort(state);
    EXPECT_EQ(state.nVar, c.nVar) << c.name;
    std::vector<int> order;
    for (std::int64_t i = 1; i <= state.N; ++i) {
      order.push_back(static_cast<int>(state.inRecord[i].caseNo));
      // The whole record travels with its case number.
      const Rec& original = c.input[state.inRecord[i].caseNo - 1];
      EXPECT_EQ(state.inRecord[i].varname, original.label) << c.name;
      EXPECT_EQ(state.inRecord[i].year, original.year) << c.name;
      EXPECT_EQ(state.lPointer[i], i) << c.name;
    }
    EXPECT_EQ(order, c.expectedCaseOrder) << c.name;
  }
}

TEST(LDSort, NumbersSeriesByFirstAppearance) {
  RunState state = StateWith({{"A", 2001, 1, 1}, {"B", 1999, 1, 1}, {"A", 1999, 1, 1}});
  LDSort(state);
  EXPECT_EQ(state.labelNo[1], 1);
  EXPECT_EQ(state.labelNo[2], 1);
  EXPECT_EQ(state.labelNo[3], 2);
}

TEST(LDSort, ManyLabelsInReverseDateOrder) {
  // 200,000 records, 50,000 labels, each series' dates descending: must be
  // ordered quickly and correctly.
  RunState state;
  const int kLabels = 50000, kPer = 4;
  for (int k = 0; k < kPer; ++k) {
    for (int l = 0; l < kLabels; ++l) {
      inData d;
      d.varname = SeriesName(l);
      d.year = 2000 - k;
      d.month = 1;
      d.day = 1;
      d.caseNo = static_cast<std::int64_t>(state.inRecord.size());
      state.inRecord.push_back(d);
    }
  }
  state.N = kLabels * kPer;
  LDSort(state);
  ASSERT_EQ(state.nVar, kLabels);
  for (int l = 0; l < kLabels; ++l) {
    for (int k = 0; k < kPer; ++k) {
      const inData& r = state.inRecord[1 + l * kPer + k];
      ASSERT_EQ(r.varname, SeriesName(l));
      ASSERT_EQ(r.year, 2000 - (kPer - 1) + k);
    }
  }
}

TEST(LDSort, EmptyTable) {
  RunState state;
  LDSort(state);
  EXPECT_EQ(state.nVar, 0);
}

}  // namespace
