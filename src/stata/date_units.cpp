/*
 * Maps a Stata display format to a date unit, and a count in that unit to a serial day. Counts run
 * from 1960: FloorDiv and FloorMod split a count into a year and a period within it. Each period's
 * first day comes from MDY2serial, and none is given outside the readable years.
 */
#include "stata/date_units.h"

#include <cmath>

#include "calendar/calendar.h"

namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;

std::optional<std::int64_t> FirstDay(std::int64_t year, std::int64_t month) {
  if (year < kFirstReadableYear || year > kLastReadableYear) return std::nullopt;
  return MDY2serial(static_cast<int>(year), static_cast<int>(month), 1);
}

}  // namespace

DateUnit DateUnitOfFormat(std::string_view format) {
  std::string_view rest;
  if (format.starts_with("%t")) {
    rest = format.substr(2);
  } else if (format.starts_with("%-t")) {
    rest = format.substr(3);
  }
  // A format without the %t or %-t prefix also leaves rest empty, so it counts days.
  if (rest.empty()) return DateUnit::kDay;
  switch (rest[0]) {
    case 'c':
    case 'C':  // counts leap seconds too; taken like %tc
      return DateUnit::kMillisecond;
    case 'w': return DateUnit::kWeek;
    case 'm': return DateUnit::kMonth;
    case 'q': return DateUnit::kQuarter;
    case 'h': return DateUnit::kHalfYear;
    case 'y': return DateUnit::kYear;
    default: return DateUnit::kDay;
  }
}

std::optional<std::int64_t> SerialOfDateCount(double count, DateUnit unit) {
  // Whole numbers from here on; beyond 2^53 a double holds no fractions and
  // no readable date either.
  if (!(std::fabs(count) < 0x1p53)) return std::nullopt;
  const auto n = static_cast<std::int64_t>(std::floor(count));
  switch (unit) {
    case DateUnit::kMillisecond: {
      // Milliseconds are divided down to whole days before the range check, so a time late on a
      // day still maps to that day.
      const std::int64_t serial = kStataEpoch + FloorDiv(n, kMillisecondsPerDay);
      if (serial < MDY2serial(kFirstReadableYear, 1, 1) ||
          serial > MDY2serial(kLastReadableYear, 12, 31)) {
        return std::nullopt;
      }
      return serial;
    }
    case DateUnit::kWeek: {
      // 52 weeks a year; week 52 runs on to the year's end.
      std::optional<std::int64_t> first = FirstDay(1960 + FloorDiv(n, 52), 1);
      if (!first) return std::nullopt;
      return *first + 7 * FloorMod(n, 52);
    }
    // Month count 13 splits into year 1961 and month 2, giving 1 February 1961.
    case DateUnit::kMonth: return FirstDay(1960 + FloorDiv(n, 12), 1 + FloorMod(n, 12));
    case DateUnit::kQuarter: return FirstDay(1960 + FloorDiv(n, 4), 1 + 3 * FloorMod(n, 4));
    case DateUnit::kHalfYear: return FirstDay(1960 + FloorDiv(n, 2), 1 + 6 * FloorMod(n, 2));
    case DateUnit::kYear: return FirstDay(n, 1);
    case DateUnit::kDay: break;
  }
  return kStataEpoch + n;
}
