// Date text to year, month and day, checked against the C library's own
// reading (strtok on "/" and "-", then the leading number of each field),
// and the calendar's round trip for every real date it yields; the readers'
// date rule takes month/day/year texts as string2MDY does and yields only
// months 1..12 and days 1..31.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "checks.h"

using fuzz::Check;

namespace {

// What the C library makes of the text. strtol saturates where atoi would
// be undefined; the calendar promises the same saturation cut to int.
int Reference(std::string text, int fields[3], int currentYear) {
  int found = 0;
  for (char* field = std::strtok(text.data(), "/-"); field != nullptr && found < 3;
       field = std::strtok(nullptr, "/-")) {
    fields[found++] = static_cast<int>(std::strtol(field, nullptr, 10));
  }
  if (found == 3) {
    const int pivot = currentYear - 2000;
    if (fields[2] <= pivot) {
      fields[2] += 2000;
    } else if (fields[2] < 100) {
      fields[2] += 1900;
    }
  }
  return found;
}

bool IsRealDate(int year, int month, int day) {
  static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1000 || year > 1000000 || month < 1 || month > 12 || day < 1) return false;
  return day <= kLength[month - 1] + ((month == 2 && year % 4 == 0) ? 1 : 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the clock's year, so the pivot of two-digit years
  // moves too.
  const int currentYear = 2000 + data[0] % 100;
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  int year = -1, month = -1, day = -1;
  const int found = string2MDY(text, year, month, day, currentYear);
  Check(found >= 0 && found <= 3);

  // strtok stops at a NUL; text from a file never holds one where it matters.
  if (text.find('\0') == std::string_view::npos) {
    int fields[3] = {0, 0, 0};
    Check(Reference(std::string(text), fields, currentYear) == found);
    Check(month == fields[0] && day == fields[1] && year == fields[2]);
  }

  int ry = -1, rm = -1, rd = -1;
  if (ReadDateText(text, currentYear, ry, rm, rd)) {
    Check(rm >= 1 && rm <= 12 && rd >= 1 && rd <= 31);
    if (!IsYearFirst(text)) Check(found == 3 && ry == year && rm == month && rd == day);
  } else if (!IsYearFirst(text)) {
    Check(found < 3 || month < 1 || month > 12 || day < 1 || day > 31);
  }

  // Any fields at all: the serial day must be computable without overflow.
  const std::int64_t serial = MDY2serial(year, month, day);
  if (IsRealDate(year, month, day)) {
    int y = 0, m = 0, d = 0;
    Serial2MDY(serial, y, m, d);
    Check(y == year && m == month && d == day);
    Check(MDY2serial(y, m, d) == serial);
  }
  return 0;
}
