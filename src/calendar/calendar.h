// Serial days: a whole number of days on a calendar in which every fourth
// year is a leap year (no century rule); 1 January 1960 is day 21916.
#pragma once

#include <cstdint>
#include <string_view>

// The years a reading may carry. Wider dates are taken for typing errors:
// a window from them would hold billions of periods.
inline constexpr int kFirstReadableYear = 1000;
inline constexpr int kLastReadableYear = 9999;

// Day 0 of Stata's calendar, 1 January 1960, as a serial day.
inline constexpr std::int64_t kStataEpoch = 21916;

std::int64_t MDY2serial(int year, int month, int day);
void Serial2MDY(std::int64_t serial, int& year, int& month, int& day);

// Month/day/year text with "/" or "-" between the fields; two-digit years
// pivot on `currentYear`. Returns how many fields the text had (at most 3);
// fewer than 3 leaves the missing fields 0.
int string2MDY(std::string_view text, int& year, int& month, int& day, int currentYear);

// Whether the text's first field (up to the first "/" or "-") is four
// digits: such a date is year-month-day.
bool IsYearFirst(std::string_view text);

// A date text as every reader takes it: year-month-day (yyyy-mm-dd or
// yyyy/mm/dd, a time of day after a blank or "T" not counting) when its
// first field has four digits, otherwise month/day/year as string2MDY reads
// it. False when it is neither, or when its month is not 1..12 or its day
// not 1..31.
bool ReadDateText(std::string_view text, int clockYear, int& year, int& month, int& day);

// Division and remainder rounding toward minus infinity, so that counts
// before an epoch still land in a whole period of their own.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);
std::int64_t FloorMod(std::int64_t a, std::int64_t b);

// Days in a month on the program's calendar (February has 29 days in every
// year divisible by 4).
int DaysInMonth(int year, int month);

// The current year by the local clock.
int CurrentYear();
