/*
 * Writes the date columns that begin each csv line. PeriodHeader gives their names for each
 * interval letter, and WritePeriodColumns writes period t's values and returns the width the
 * caller pads its first number to.
 */
#include "report/period_columns.h"

#include "calendar/calendar.h"

namespace zlevo {

const char* PeriodHeader(char interval) {
  switch (interval) {
    case 'd': return "Date,";
    case 'm': return "Year,Month,";
    case 'q': return "Year,Quarter,";
    case 'o': return "FirstYear,LastYear,";
    default: return "Year,";
  }
}

int WritePeriodColumns(std::ostream& csv, const PeriodLayout& layout, int t) {
  const std::size_t j = static_cast<std::size_t>(t);
  switch (layout.interval) {
    case 'd': {
      int y = 0, m = 0, d = 0;
      // Daily periods count from minDate, so t = 1 is minDate itself and t = 3 is two days after
      // it.
      Serial2MDY(layout.minDate + (t - 1), y, m, d);
      csv << y << "/" << m << "/" << d << ", ";
      return 0;
    }
    case 'm':
    case 'q': csv << layout.period[j] << ", " << layout.MorQ[j] << ", "; return 8;
    case 'o':
      csv << layout.period[j] << ", " << layout.period[j] + layout.multiple - 1 << ", ";
      return 0;
    default: csv << layout.period[j] << ", "; return 8;
  }
}

}  // namespace zlevo
