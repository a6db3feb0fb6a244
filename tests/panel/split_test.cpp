// Readings split by unit, and the shares of units among shards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "zlevo/panel.h"

namespace {

zlevo::Reading At(std::int64_t caseNo, const char* label, int year) {
  zlevo::Reading r;
  r.caseNo = caseNo;
  r.varname = label;
  r.year = year;
  r.month = 6;
  r.day = 1;
  r.value = 1.0f;
  r.ncases = 1000;
  return r;
}

std::vector<std::int64_t> Cases(const zlevo::Unit& unit) {
  std::vector<std::int64_t> cases;
  for (const zlevo::Reading& r : unit.readings) cases.push_back(r.caseNo);
  return cases;
}

TEST(SplitIntoUnits, EachUnitIsOrderedAsARunOnItsOwnRecords) {
  // The file's cases: 1 A s1 2000, 2 B s2 2001, 3 A s2 2002, 4 B s1 2003,
  // 5 (no unit) s1 2004, 6 A s1 1999, 7 B s2 1998; case 8 (unit C) was
  // not read. Ordered as the whole file orders them: s1 by date, then s2.
  const std::vector<zlevo::Reading> readings = {
      At(6, "s1", 1999), At(1, "s1", 2000), At(4, "s1", 2003), At(5, "s1", 2004),
      At(7, "s2", 1998), At(2, "s2", 2001), At(3, "s2", 2002)};
  zlevo::UnitColumn column;
  column.column = 1;
  column.units = {"A", "B", "C"};
  column.unitOfCase = {-1, 0, 1, 0, 1, -1, 0, 1, 2};

  const zlevo::UnitSplit split = zlevo::SplitIntoUnits(readings, column);
  ASSERT_EQ(split.units.size(), 3u);
  EXPECT_EQ(split.withoutUnit, 1);
  // A alone: s1 comes first (case 1), by date 1999 then 2000, then s2.
  EXPECT_EQ(split.units[0].name, "A");
  EXPECT_EQ(Cases(split.units[0]), (std::vector<std::int64_t>{6, 1, 3}));
  // B alone: s2 comes first (case 2), 1998 then 2001, then s1.
  EXPECT_EQ(split.units[1].name, "B");
  EXPECT_EQ(Cases(split.units[1]), (std::vector<std::int64_t>{7, 2, 4}));
  // C is a unit with nothing read.
  EXPECT_EQ(split.units[2].name, "C");
  EXPECT_TRUE(split.units[2].readings.empty());
  for (int u = 0; u < 3; ++u) EXPECT_EQ(split.units[static_cast<std::size_t>(u)].number, u + 1);
}

TEST(ShareOf, SharesAreConsecutiveNearlyEqualAndCoverEveryUnitOnce) {
  // Worked out by hand: 10 units in 3 shares are 3, 3 and 4.
  EXPECT_EQ(zlevo::ShareOf(10, 1, 3).begin, 0u);
  EXPECT_EQ(zlevo::ShareOf(10, 1, 3).end, 3u);
  EXPECT_EQ(zlevo::ShareOf(10, 2, 3).end, 6u);
  EXPECT_EQ(zlevo::ShareOf(10, 3, 3).end, 10u);
  const struct {
    std::size_t count;
    int shares;
  } cases[] = {{10, 3}, {200, 7}, {3, 3}, {2, 5}, {0, 4}, {1, 1}, {1000003, 64}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " units in " + std::to_string(c.shares) + " shares");
    std::size_t next = 0, smallest = c.count, largest = 0;
    for (int k = 1; k <= c.shares; ++k) {
      const zlevo::Share s = zlevo::ShareOf(c.count, k, c.shares);
      EXPECT_EQ(s.begin, next) << k;
      ASSERT_LE(s.begin, s.end) << k;
      smallest = std::min(smallest, s.end - s.begin);
      largest = std::max(largest, s.end - s.begin);
      next = s.end;
    }
    EXPECT_EQ(next, c.count);
    EXPECT_LE(largest - smallest, 1u);
  }
  // No such share: none of the units.
  for (const auto& [k, K] : {std::pair{0, 3}, {4, 3}, {1, 0}}) {
    const zlevo::Share s = zlevo::ShareOf(10, k, K);
    EXPECT_EQ(s.end - s.begin, 0u) << k << "/" << K;
  }
}

}  // namespace
