// Stata's date units other than days: a numeric date column's display format
// says whether it counts milliseconds, weeks, months, quarters, half-years or
// years, each from the start of 1960.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

enum class DateUnit { kDay, kMillisecond, kWeek, kMonth, kQuarter, kHalfYear, kYear };

// The unit named by the letter after "%t" or "%-t" ("%tm", "%-tc",
// "%tcDDmonCCYY_HH:MM"); kDay for %td and for every other format.
DateUnit DateUnitOfFormat(std::string_view format);

// The serial day on which the period `count` (in `unit`, not kDay) starts:
// the day of 1 January of its year when the unit is years, the first day of
// the month, quarter or half-year, the first day of the week, and for
// milliseconds the day they fall in. A fraction counts toward the period it
// lies in. Nothing when the period lies outside the readable years.
std::optional<std::int64_t> SerialOfDateCount(double count, DateUnit unit);
