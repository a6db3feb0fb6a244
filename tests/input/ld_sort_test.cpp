/*
 * Checks LDSort, which reorders a vector of readings in place and returns how many distinct labels
 * it found. Series come in the order their label first appears, readings within a series by date,
 * and readings of one series on one day keep their file order. Each reading carries its file
 * position as its case number, so the case numbers after sorting show where every record went, and
 * the test checks that the rest of the reading moved with it. Labels are compared exactly, so
 * "gdp" and "GDP" are two series.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zlevo/read.h"

namespace {

using zlevo::LDSort;
using zlevo::Reading;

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

// Readings numbered by their position, from 1.
std::vector<Reading> ReadingsOf(const std::vector<Rec>& recs) {
  std::vector<Reading> readings;
  for (const Rec& r : recs) {
    Reading d;
    d.varname = r.label;
    d.year = r.year;
    d.month = r.month;
    d.day = r.day;
    d.ncases = 1000;
    // The case number is the 1-based position in the input, so after sorting c.input[r.caseNo - 1]
    // finds the record the reading came from.
    d.caseNo = static_cast<std::int64_t>(readings.size()) + 1;
    readings.push_back(d);
  }
  return readings;
}

struct SortCase {
  const char* name;
  std::vector<Rec> input;
  std::vector<int> expectedCaseOrder;  // file positions, in slot order
  // How many distinct labels LDSort must return for this input.
  int nVar;
};

TEST(LDSort, OrdersBySeriesOfFirstAppearanceThenDate) {
  // For the "same series and day" case: A appears first, so its readings come first: 1999 (case
  // 4), then the three on 1 January 2000 in file order (cases 1, 3, 5), then B (case 2), giving 4,
  // 1, 3, 5, 2.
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
    std::vector<Reading> readings = ReadingsOf(c.input);
    // LDSort sorts the vector itself; its return value is only the series count.
    EXPECT_EQ(LDSort(readings), c.nVar) << c.name;
    std::vector<int> order;
    for (const Reading& r : readings) {
      order.push_back(static_cast<int>(r.caseNo));
      // The whole reading travels with its case number.
      const Rec& original = c.input[r.caseNo - 1];
      EXPECT_EQ(r.varname, original.label) << c.name;
      EXPECT_EQ(r.year, original.year) << c.name;
    }
    EXPECT_EQ(order, c.expectedCaseOrder) << c.name;
  }
}

TEST(LDSort, ManyLabelsInReverseDateOrder) {
  // 200,000 records, 50,000 labels, each series' dates descending: must be
  // ordered quickly and correctly.
  std::vector<Reading> readings;
  // Readings are appended one year at a time for every label, so each series arrives with its
  // dates descending and interleaved with all 49,999 other labels.
  const int kLabels = 50000, kPer = 4;
  for (int k = 0; k < kPer; ++k) {
    for (int l = 0; l < kLabels; ++l) {
      Reading d;
      d.varname = SeriesName(l);
      d.year = 2000 - k;
      d.month = 1;
      d.day = 1;
      readings.push_back(d);
    }
  }
  ASSERT_EQ(LDSort(readings), kLabels);
  // Labels first appear in the order 0 to kLabels - 1, so label l must fill slots l*kPer to l*kPer
  // + 3, with years rising from 1997 to 2000.
  for (int l = 0; l < kLabels; ++l) {
    for (int k = 0; k < kPer; ++k) {
      const Reading& r = readings[static_cast<std::size_t>(l * kPer + k)];
      ASSERT_EQ(r.varname, SeriesName(l));
      ASSERT_EQ(r.year, 2000 - (kPer - 1) + k);
    }
  }
}

TEST(LDSort, EmptyTable) {
  std::vector<Reading> none;
  // An empty vector stays empty and counts no series.
  EXPECT_EQ(LDSort(none), 0);
}

}  // namespace
