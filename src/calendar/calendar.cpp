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
  // The leap days of the years before y, 1900 included. Floor division, so
  // that before 1901 too every date has a day of its own (a quotient cut
  // toward zero gave 31 December of a leap year the day of the next 1 January).
  serial += FloorDiv(y - 1901, 4) + 1;
  serial += kDaysBefore[m0];
  if (IsLeap(y) && m0 + 1 > 2) serial += 1;
  serial += day;
  return serial;
}

void Serial2MDY(std::int64_t serial, int& year, int& month, int& day) {
  // Cycle k starts with 1 January of 1900 + 4k on day 1461k + 1, for every
  // k, so this is MDY2serial's exact inverse before 1900 as after it.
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

namespace {

// The first field of a date text, past any leading separators.
std::string_view FirstField(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && IsSeparator(text[start])) ++start;
  std::size_t end = start;
  while (end < text.size() && !IsSeparator(text[end])) ++end;
  return text.substr(start, end - start);
}

// yyyy-mm-dd with "-" or "/" between the fields, followed by nothing, or by
// a time of day after a blank or "T" (pandas and R write 1990-03-15 12:00:00).
bool ReadYearFirst(std::string_view t, int& year, int& month, int& day) {
  std::size_t at = 0;
  while (at < t.size() && IsSeparator(t[at])) ++at;
  if (!ReadDigits(t, at, 4, 4, year) || at >= t.size() || !IsSeparator(t[at++])) return false;
  if (!ReadDigits(t, at, 1, 2, month) || at >= t.size() || !IsSeparator(t[at++])) return false;
  if (!ReadDigits(t, at, 1, 2, day)) return false;
  return at == t.size() || t[at] == 'T' || t[at] == ' ';
}

}  // namespace

bool IsYearFirst(std::string_view text) {
  const std::string_view first = FirstField(text);
  return first.size() == 4 && IsDigit(first[0]) && IsDigit(first[1]) && IsDigit(first[2]) &&
         IsDigit(first[3]);
}

bool ReadDateText(std::string_view text, int clockYear, int& year, int& month, int& day) {
  const bool read = IsYearFirst(text) ? ReadYearFirst(text, year, month, day)
                                      : string2MDY(text, year, month, day, clockYear) == 3;
  return read && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

int CurrentYear() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}
