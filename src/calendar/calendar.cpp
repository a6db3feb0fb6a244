#include "calendar/calendar.h"

#include <cstdint>
#include <ctime>

#include "text/ascii.h"

namespace {

// Days in the months before month m (index m - 1), February as 28.
constexpr int kDaysBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr std::int64_t kCycle = 1461;  // four years, the leap year first

bool IsLeap(std::int64_t year) { return year % 4 == 0; }

}  // namespace

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::int64_t FloorMod(std::int64_t a, std::int64_t b) { return a - FloorDiv(a, b) * b; }

int DaysInMonth(int year, int month) {
  switch (month) {
    case 2:
      return year % 4 == 0 ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

namespace {

bool IsSeparator(char c) { return c == '/' || c == '-'; }

// A date field as the C library's atoi reads it: strtol's saturation, cut
// to int.
int FieldToInt(std::string_view field) { return static_cast<int>(LeadingInteger(field)); }

}  // namespace

std::int64_t MDY2serial(int year, int month, int day) {
  std::int64_t y = year;
  // A month outside 1..12 rolls into the neighbouring years, as a day past
  // the month's end rolls into the next month.
  std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
  y += FloorDiv(m0, 12);
  m0 -= FloorDiv(m0, 12) * 12;
  std::int64_t serial = 365 * (y - 1900);
  serial += (y - 1901) / 4 + 1;  // truncated toward zero, as the calendar counts 1900
  serial += kDaysBefore[m0];
  if (IsLeap(y) && m0 + 1 > 2) serial += 1;
  serial += day;
  return serial;
}

void Serial2MDY(std::int64_t serial, int& year, int& month, int& day) {
  // Cycle k starts with 1 January of 1900 + 4k on day 1461k + 1. From day
  // 1462 on this is the calendar's exact inverse; earlier days get a valid
  // date on the same four-year rhythm.
  std::int64_t k = FloorDiv(serial - 1, kCycle);
  std::int64_t y = 1900 + 4 * k;
  std::int64_t r = serial - kCycle * k;  // 1..1461
  std::int64_t dayOfYear = r;
  if (r > 1096) {
    y += 3;
    dayOfYear = r - 1096;
  } else if (r > 731) {
    y += 2;
    dayOfYear = r - 731;
  } else if (r > 366) {
    y += 1;
    dayOfYear = r - 366;
  }
  int m = 1;
  std::int64_t before = 0;
  for (int candidate = 1; candidate <= 12; ++candidate) {
    std::int64_t sum = kDaysBefore[candidate - 1] + ((candidate > 2 && IsLeap(y)) ? 1 : 0);
    if (dayOfYear > sum) {
      m = candidate;
      before = sum;
    }
  }
  year = static_cast<int>(y);
  month = m;
  day = static_cast<int>(dayOfYear - before);
}

int string2MDY(std::string_view text, int& year, int& month, int& day, int currentYear) {
  int fields[3] = {0, 0, 0};
  int found = 0;
  std::size_t i = 0;
  while (found < 3) {
    while (i < text.size() && IsSeparator(text[i])) ++i;
    if (i >= text.size()) break;
    std::size_t start = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    fields[found++] = FieldToInt(text.substr(start, i - start));
  }
  month = fields[0];
  day = fields[1];
  year = fields[2];
  if (found == 3) {
    int pivot = currentYear - 2000;
    if (year <= pivot) {
      year += 2000;
    } else if (year < 100) {
      year += 1900;
    }
  }
  return found;
}

int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}
