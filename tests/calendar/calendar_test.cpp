#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Date {
  int year, month, day;
  std::int64_t serial;
};

// Fixed points of the calendar, including the 29 February it gives 1900
// (day 60, counting 1 January 1900 as day 1 as spreadsheets do).
constexpr Date kKnownDays[] = {
    {1904, 1, 1, 1462},   {1960, 1, 1, 21916}, {1970, 1, 1, 25569},
    {2000, 1, 1, 36526},  {2000, 2, 29, 36585}, {2000, 3, 1, 36586},
    {2024, 12, 31, 45657}, {1900, 1, 1, 1},    {1900, 2, 28, 59},
    {1900, 2, 29, 60},    {1900, 3, 1, 61},    {1900, 12, 31, 366},
    {1901, 1, 1, 367},    {1999, 12, 31, 36525}, {2003, 12, 31, 37986},
    {2004, 1, 1, 37987},
};

TEST(MDY2serial, KnownDays) {
  for (const Date& d : kKnownDays) {
    EXPECT_EQ(MDY2serial(d.year, d.month, d.day), d.serial)
        << d.year << "-" << d.month << "-" << d.day;
  }
}

TEST(MDY2serial, NoCenturyRuleAndDaysRunOn) {
  // 2100 is a leap year on this calendar.
  EXPECT_EQ(MDY2serial(2100, 3, 1) - MDY2serial(2100, 2, 28), 2);
  // Day 0 is the day before the first; a day past the end runs on.
  EXPECT_EQ(MDY2serial(2001, 3, 0), MDY2serial(2001, 2, 28));
  EXPECT_EQ(MDY2serial(2001, 2, 31), MDY2serial(2001, 3, 3));
  // A month beyond December rolls into the next year.
  EXPECT_EQ(MDY2serial(2001, 13, 1), MDY2serial(2002, 1, 1));
  EXPECT_EQ(MDY2serial(2001, 0, 1), MDY2serial(2000, 12, 1));
}

TEST(Serial2MDY, KnownDays) {
  for (const Date& d : kKnownDays) {
    int y = 0, m = 0, day = 0;
    Serial2MDY(d.serial, y, m, day);
    EXPECT_EQ(y, d.year) << d.serial;
    EXPECT_EQ(m, d.month) << d.serial;
    EXPECT_EQ(day, d.day) << d.serial;
  }
}

TEST(Serial2MDY, InverseOfMDY2serialFrom1904On) {
  // Every day of two whole cycles either side of 2000, and the cycle ends.
  for (std::int64_t s = 1462; s < 1462 + 2 * 1461; ++s) {
    int y, m, d;
    Serial2MDY(s, y, m, d);
    ASSERT_EQ(MDY2serial(y, m, d), s) << s;
  }
  for (std::int64_t s = 35064; s < 35064 + 4 * 1461; ++s) {
    int y, m, d;
    Serial2MDY(s, y, m, d);
    ASSERT_EQ(MDY2serial(y, m, d), s) << s;
    ASSERT_GE(m, 1);
    ASSERT_LE(m, 12);
    ASSERT_GE(d, 1);
    ASSERT_LE(d, 31);
  }
}

// Counting the days one by one from 1 January 1904 (day 1462), with every
// fourth year a leap year: each date of the years 1000 to 9999 has its own
// day, the next day's number is one more, and the two conversions invert
// each other. (Cutting the leap days toward zero once gave 31 December of
// every leap year up to 1900 the day of the next 1 January.)
TEST(Calendar, EveryDayOfTheYears1000To9999HasItsOwnSerialDay) {
  constexpr int kLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto length = [&](int y, int m) { return kLength[m] + (m == 2 && y % 4 == 0 ? 1 : 0); };
  auto check = [](int y, int m, int d, std::int64_t expected) {
    ASSERT_EQ(MDY2serial(y, m, d), expected) << y << "-" << m << "-" << d;
    int yy = 0, mm = 0, dd = 0;
    Serial2MDY(expected, yy, mm, dd);
    ASSERT_EQ(yy * 10000 + mm * 100 + dd, y * 10000 + m * 100 + d) << expected;
  };
  int y = 1904, m = 1, d = 1;
  for (std::int64_t serial = 1462; y <= 9999; ++serial) {
    check(y, m, d, serial);
    if (++d > length(y, m)) d = 1, ++m;
    if (m > 12) m = 1, ++y;
  }
  y = 1904, m = 1, d = 1;
  for (std::int64_t serial = 1462; y >= 1000; --serial) {
    check(y, m, d, serial);
    if (--d < 1) {
      if (--m < 1) m = 12, --y;
      d = length(y, m);
    }
  }
}

TEST(Serial2MDY, DaysBefore1904GiveAValidDate) {
  for (std::int64_t s : {std::int64_t{1461}, std::int64_t{1}, std::int64_t{0}, std::int64_t{-1},
                         std::int64_t{-100000}, std::int64_t{-9000000000000000000}}) {
    int y = 0, m = 0, d = 0;
    Serial2MDY(s, y, m, d);
    EXPECT_GE(m, 1) << s;
    EXPECT_LE(m, 12) << s;
    EXPECT_GE(d, 1) << s;
    EXPECT_LE(d, 31) << s;
  }
}

struct DateText {
  const char* text;
  int fields, year, month, day;
};

// Two-digit years pivot on the current year (2024 here).
constexpr DateText kDateTexts[] = {
    {"3/15/1998", 3, 1998, 3, 15},
    {"3-15-98", 3, 1998, 3, 15},
    {"03/15-98", 3, 1998, 3, 15},
    {"5/1/24", 3, 2024, 5, 1},
    {"5/1/25", 3, 1925, 5, 1},
    {"5/1/0", 3, 2000, 5, 1},
    {"//5//1//2001//", 3, 2001, 5, 1},  // runs of separators are one
    {"5/1/2001/7", 3, 2001, 5, 1},      // fields after the third are ignored
    {" 5/ +1/ +3", 3, 2003, 5, 1},      // atoi: leading blanks and a sign
    {"x/1y/2001z", 3, 2001, 0, 1},      // atoi stops at the first non-digit
    {"5/1", 2, 0, 5, 1},
    {"20010501", 1, 0, 20010501, 0},
    {"", 0, 0, 0, 0},
    {"--//", 0, 0, 0, 0},
};

TEST(String2MDY, DateTexts) {
  for (const DateText& t : kDateTexts) {
    int y = -1, m = -1, d = -1;
    EXPECT_EQ(string2MDY(t.text, y, m, d, 2024), t.fields) << t.text;
    EXPECT_EQ(y, t.year) << t.text;
    EXPECT_EQ(m, t.month) << t.text;
    EXPECT_EQ(d, t.day) << t.text;
  }
}

// Every reader's date text: year first when the first field has four
// digits, else month/day/year; a month outside 1..12 or a day outside 1..31
// is no date.
TEST(ReadDateText, YearFirstOrMonthFirstAndOnlyRealMonthsAndDays) {
  struct Case {
    const char* text;
    bool read;
    int year, month, day;
  };
  const Case cases[] = {
      {"1995-01-18", true, 1995, 1, 18},
      {"1995/1/8", true, 1995, 1, 8},
      {"1995-01-18 12:00:00", true, 1995, 1, 18},
      {"1995-01-18T12:00", true, 1995, 1, 18},
      {"1/18/1995", true, 1995, 1, 18},
      {"1-18-95", true, 1995, 1, 18},
      {"2/30/2001", true, 2001, 2, 30},  // a day 1..31 runs on, as before
      {"12/31/1999", true, 1999, 12, 31},
      {"18/01/1995", false, 0, 0, 0},    // month 18
      {"1/32/1995", false, 0, 0, 0},
      {"1/0/1995", false, 0, 0, 0},
      {"0/1/1995", false, 0, 0, 0},
      {"1995-13-01", false, 0, 0, 0},
      {"1995-01-32", false, 0, 0, 0},
      {"1995-01", false, 0, 0, 0},
      {"1995-01-18x", false, 0, 0, 0},
      {"1995-001-18", false, 0, 0, 0},
      {"19950118", false, 0, 0, 0},
      {"01995-01-18", false, 0, 0, 0},  // five digits: month 1995
      {"5/1", false, 0, 0, 0},
      {"", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int y = -1, m = -1, d = -1;
    EXPECT_EQ(ReadDateText(c.text, 2024, y, m, d), c.read) << c.text;
    if (!c.read) continue;
    EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.text;
  }
}

TEST(String2MDY, PivotFollowsTheGivenYear) {
  int y, m, d;
  string2MDY("5/1/25", y, m, d, 2025);
  EXPECT_EQ(y, 2025);
  string2MDY("5/1/99", y, m, d, 2099);
  EXPECT_EQ(y, 2099);
}

}  // namespace
