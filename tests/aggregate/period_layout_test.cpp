/*
 * Tests of LayOutPeriods: each valid window is widened to whole periods and checked field by field
 * against a table of cases, and each invalid request must fail with kBadArgument and a message
 * that names the problem.
 */
#include "zlevo/period_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calendar/calendar.h"

using namespace zlevo;

namespace {

// Formats a day serial as year-month-day without zero padding, to match the from and to strings of
// the cases.
std::string Ymd(std::int64_t serial) {
  int y = 0, m = 0, d = 0;
  Serial2MDY(serial, y, m, d);
  return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

TEST(LayOutPeriods, CutsTheWindowIntoWholePeriods) {
  struct Slot {
    int j, period, morq;
  };
  struct Case {
    const char* name;
    char interval;
    int multiple;
    Date first, last;
    int nperiods, minper, maxper, Months;
    float arinv;
    const char* from;
    const char* to;
    std::vector<Slot> slots;
  };
  // The quarterly case widens 10 February 1990 to 1 January and 20 November 2000 to 31 December,
  // giving 11 years of 4 quarters. minper and maxper are the month or quarter of the first and
  // last periods, Months is the number of months per period and arinv the number of periods per
  // year; daily and annual windows give 0 in the fields that do not apply to them.
  const Case cases[] = {
      {"quarterly", 'q', 1, {1990, 2, 10}, {2000, 11, 20}, 44, 1, 4, 3, 4.0f, "1990-1-1",
       "2000-12-31", {{1, 1990, 1}, {44, 2000, 4}}},
      {"monthly across a year end", 'm', 1, {1990, 3, 15}, {1991, 2, 10}, 12, 3, 2, 1, 12.0f,
       "1990-3-1", "1991-2-28",
       {{1, 1990, 3}, {2, 1990, 4}, {10, 1990, 12}, {11, 1991, 1}, {12, 1991, 2}}},
      {"monthly to April", 'm', 1, {1990, 3, 15}, {1991, 4, 3}, 14, 3, 4, 1, 12.0f, "1990-3-1",
       "1991-4-30", {}},
      {"monthly to December", 'm', 1, {1990, 3, 15}, {1991, 12, 3}, 22, 3, 12, 1, 12.0f,
       "1990-3-1", "1991-12-31", {}},
      // The calendar's every fourth year is a leap year: the window keeps
      // the 29th, or a reading of that day would fall outside it.
      {"monthly to February of a leap year", 'm', 1, {1999, 3, 15}, {2000, 2, 1}, 12, 3, 2, 1,
       12.0f, "1999-3-1", "2000-2-29", {}},
      {"quarterly to the second quarter", 'q', 1, {1999, 3, 15}, {2000, 5, 2}, 6, 1, 2, 3, 4.0f,
       "1999-1-1", "2000-6-30", {{1, 1999, 1}, {6, 2000, 2}}},
      {"annual", 'a', 7, {1990, 6, 1}, {2000, 2, 1}, 11, 0, 0, 12, 1.0f, "1990-1-1", "2000-12-31",
       {{1, 1990, 0}, {5, 1994, 0}, {11, 2000, 0}}},
      {"three years", 'o', 3, {1990, 6, 1}, {2000, 2, 1}, 4, 0, 0, 36, 1.0f / 3.0f, "1990-1-1",
       "2000-12-31", {{1, 1990, 0}, {2, 1993, 0}, {3, 1996, 0}, {4, 1999, 0}}},
      {"daily", 'd', 1, {2000, 1, 1}, {2000, 3, 1}, 61, 0, 0, 0, 0.0f, "2000-1-1", "2000-3-1",
       {{1, 0, 0}, {61, 0, 0}}},
  };
  for (const Case& c : cases) {
    const Expected<PeriodLayout> l = LayOutPeriods(c.interval, c.multiple, c.first, c.last);
    // ASSERT stops the test at the first case that fails to lay out, because the checks that
    // follow dereference l.
    ASSERT_TRUE(l.ok()) << c.name << ": " << l.error().message;
    EXPECT_EQ(l->nperiods, c.nperiods) << c.name;
    EXPECT_EQ(l->minper, c.minper) << c.name;
    EXPECT_EQ(l->maxper, c.maxper) << c.name;
    EXPECT_EQ(l->Months, c.Months) << c.name;
    EXPECT_EQ(l->arinv, c.arinv) << c.name;
    // multiple is kept only for 'o'; an annual window asked for with multiple 7 still lays out
    // single years.
    EXPECT_EQ(l->multiple, c.interval == 'o' ? c.multiple : 1) << c.name;
    EXPECT_EQ(Ymd(l->minDate), c.from) << c.name;
    EXPECT_EQ(Ymd(l->maxDate), c.to) << c.name;
    EXPECT_EQ(std::to_string(l->minY) + "-" + std::to_string(l->minMonth) + "-" +
                  std::to_string(l->minDay),
              c.from)
        << c.name;
    // period and MorQ are indexed from 1, so each holds nperiods + 1 entries.
    ASSERT_EQ(l->period.size(), static_cast<std::size_t>(c.nperiods) + 1) << c.name;
    for (const Slot& slot : c.slots) {
      EXPECT_EQ(l->period[slot.j], slot.period) << c.name << " period " << slot.j;
      EXPECT_EQ(l->MorQ[slot.j], slot.morq) << c.name << " period " << slot.j;
    }
  }
}

TEST(LayOutPeriods, RefusesWhatIsNoWindow) {
  struct Case {
    const char* name;
    char interval;
    int multiple;
    Date first, last;
    const char* says;
  };
  // For the 20,001 days case, 1 January 2000 to 4 October 2054 inclusive is one period past the
  // limit of 20,000.
  const Case cases[] = {
      {"unknown interval", 'w', 1, {1990, 1, 1}, {2000, 1, 1}, "none of d, m, q, a and o"},
      {"no multiple", 'o', 0, {1990, 1, 1}, {2000, 1, 1}, "multiple of 1 or more, not 0"},
      {"month 13", 'm', 1, {1990, 13, 1}, {2000, 1, 1}, "no date"},
      {"30 February", 'd', 1, {1990, 1, 1}, {1990, 2, 30}, "no date"},
      {"year 999", 'a', 1, {999, 1, 1}, {2000, 1, 1}, "no date"},
      {"first after last", 'q', 1, {2000, 7, 1}, {2000, 4, 1}, "first date lies after the last"},
      {"20,001 days", 'd', 1, {2000, 1, 1}, {2054, 10, 4},
       "The window holds 20001 periods; at most 20000 can be estimated."},
  };
  for (const Case& c : cases) {
    const Expected<PeriodLayout> l = LayOutPeriods(c.interval, c.multiple, c.first, c.last);
    ASSERT_FALSE(l.ok()) << c.name;
    // Every refusal uses kBadArgument, and its message must contain the case's says text.
    EXPECT_EQ(l.error().code, Errc::kBadArgument) << c.name;
    EXPECT_NE(l.error().message.find(c.says), std::string::npos) << c.name << ": " << l.error().message;
  }
  // One day less is the most a window holds.
  EXPECT_TRUE(LayOutPeriods('d', 1, {2000, 1, 1}, {2054, 10, 3}).ok());
}

}  // namespace
