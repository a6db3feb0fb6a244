/*
 * Turns the data frame's role columns into readings, row by row. A row is refused on the first
 * rule it breaks, and its 1-based row number is kept with the reason. An accepted row goes to
 * MakeReading with its row number as the last argument.
 */
#include "row_readings.h"

#include <cmath>

#include "calendar/calendar.h"
#include "input/make_reading.h"

RowReadings ReadingsOfRows(const RowColumns& rows) {
  RowReadings out;
  const bool weighed = !rows.cases.empty();
  // 2^63 as a double: the first count beyond the 64-bit range.
  constexpr double kCountLimit = 9223372036854775808.0;
  for (std::size_t i = 0; i < rows.label.size(); ++i) {
    const std::int64_t row = static_cast<std::int64_t>(i) + 1;
    const int year = rows.year[i];
    const float value = static_cast<float>(rows.value[i]);
    const double cases = weighed ? rows.cases[i] : 1000.0;
    const char* refusal = nullptr;
    if (rows.label[i].empty()) {
      refusal = "its series label is empty";
    } else if (year < kFirstReadableYear || year > kLastReadableYear) {
      refusal = "its year lies outside 1000 to 9999";
    } else if (!std::isfinite(value)) {
      refusal = "its value is beyond single precision";
    } else if (!(cases > -kCountLimit && cases < kCountLimit)) {
      refusal = "its case count is beyond 64 bits";
    }
    if (refusal) {
      out.refused.push_back({row, refusal});
      continue;
    }
    out.readings.push_back(MakeReading(rows.label[i], value, static_cast<std::int64_t>(cases), year,
                                       rows.month[i], rows.day[i], row));
  }
  return out;
}
