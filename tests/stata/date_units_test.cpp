// Stata's date units: the unit a display format names, and the serial day a
// count in that unit starts on (1 January 1960 is day 21916).
#include "stata/date_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "calendar/calendar.h"

namespace {

// The letter after %t picks the unit, and anything after that letter is ignored. A leading "-" is
// also ignored, and the upper-case C counts as milliseconds too. An empty format, a bare %t, %tg,
// %d or a numeric format all fall back to days.
TEST(DateUnits, TheLetterAfterPercentTNamesTheUnit) {
  const std::pair<const char*, DateUnit> cases[] = {
      {"%td", DateUnit::kDay},           {"%tdCCYY-NN-DD", DateUnit::kDay},
      {"%9.0g", DateUnit::kDay},         {"%8.0g", DateUnit::kDay},
      {"", DateUnit::kDay},              {"%t", DateUnit::kDay},
      {"%tg", DateUnit::kDay},           {"%d", DateUnit::kDay},
      {"%tc", DateUnit::kMillisecond},   {"%tC", DateUnit::kMillisecond},
      {"%-tc", DateUnit::kMillisecond},  {"%tcDDmonCCYY_HH:MM", DateUnit::kMillisecond},
      {"%tw", DateUnit::kWeek},          {"%tm", DateUnit::kMonth},
      {"%-tmMonth_CCYY", DateUnit::kMonth}, {"%tq", DateUnit::kQuarter},
      {"%th", DateUnit::kHalfYear},      {"%ty", DateUnit::kYear},
  };
  for (auto [format, unit] : cases) EXPECT_EQ(DateUnitOfFormat(format), unit) << format;
}

// Each count maps to the serial day its period starts on. For example, month 769 is 64 years and
// one month after January 1960, so it starts on 1 February 2024. Quarter 174 is 43 years plus two
// quarters, so it starts in July 2003. Week 2.9 drops its fraction and becomes week 2, which
// starts on day 1 + 14, that is, 15 January 1960.
TEST(DateUnits, CountsBecomeTheDayTheirPeriodStartsOn) {
  struct Case {
    double count;
    DateUnit unit;
    int year, month, day;  // 0: outside the readable years
  };
  const Case cases[] = {
      {0, DateUnit::kMillisecond, 1960, 1, 1},
      {86'399'999, DateUnit::kMillisecond, 1960, 1, 1},
      {86'400'000, DateUnit::kMillisecond, 1960, 1, 2},
      {-1, DateUnit::kMillisecond, 1959, 12, 31},  // floor, not toward zero
      {-0.5, DateUnit::kMillisecond, 1959, 12, 31},
      {-86'400'000, DateUnit::kMillisecond, 1959, 12, 31},
      {-86'400'001, DateUnit::kMillisecond, 1959, 12, 30},
      {1'262'390'399'999, DateUnit::kMillisecond, 2000, 1, 1},  // beyond a float's precision
      {1e17, DateUnit::kMillisecond, 0, 0, 0},
      {0, DateUnit::kWeek, 1960, 1, 1},
      {51, DateUnit::kWeek, 1960, 12, 23},  // the last week, day 358 of a leap year
      {52, DateUnit::kWeek, 1961, 1, 1},
      {-1, DateUnit::kWeek, 1959, 12, 24},
      {-52, DateUnit::kWeek, 1959, 1, 1},
      {2.9, DateUnit::kWeek, 1960, 1, 15},
      {-1, DateUnit::kMonth, 1959, 12, 1},
      {-13, DateUnit::kMonth, 1958, 12, 1},
      {769, DateUnit::kMonth, 2024, 2, 1},
      {-1, DateUnit::kQuarter, 1959, 10, 1},
      {174, DateUnit::kQuarter, 2003, 7, 1},
      {-1, DateUnit::kHalfYear, 1959, 7, 1},
      {87, DateUnit::kHalfYear, 2003, 7, 1},
      {1999, DateUnit::kYear, 1999, 1, 1},
      {1000, DateUnit::kYear, 1000, 1, 1},
      {999, DateUnit::kYear, 0, 0, 0},
      {10000, DateUnit::kYear, 0, 0, 0},
      {1e300, DateUnit::kMonth, 0, 0, 0},
      {-1e15, DateUnit::kWeek, 0, 0, 0},
      {std::nan(""), DateUnit::kQuarter, 0, 0, 0},
      {-1, DateUnit::kDay, 1959, 12, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " in unit " + std::to_string(static_cast<int>(c.unit)));
    const std::optional<std::int64_t> serial = SerialOfDateCount(c.count, c.unit);
    // A year of 0 marks the counts that must yield no serial day.
    if (c.year == 0) {
      EXPECT_FALSE(serial.has_value());
    } else {
      ASSERT_TRUE(serial.has_value());
      EXPECT_EQ(*serial, MDY2serial(c.year, c.month, c.day));
    }
  }
}

}  // namespace
