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

// Division and remainder rounding toward minus infinity, so that counts
// before an epoch still land in a whole period of their own.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b);
std::int64_t FloorMod(std::int64_t a, std::int64_t b);

// Days in a month on the program's calendar (February has 29 days in every
// year divisible by 4).
int DaysInMonth(int year, int month);

// The current year by the local clock.
int CurrentYear();
