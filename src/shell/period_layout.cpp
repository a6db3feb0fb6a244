/*
 * Turns the run's interval code ('a', 'o', 'q', 'm', anything else daily) and its date window into
 * period counts and tables on RunState. MoveWindowToPeriods widens the split window fields to
 * whole periods. LayOutPeriods sets Months, aggratio, arinv and nperiods and fills the period and
 * MorQ tables. WindowPeriods counts the same periods from the split fields in 64 bits.
 */
#include "shell/period_layout.h"

#include "calendar/calendar.h"

#include <cstdint>

void MoveWindowToPeriods(RunState& s) {
  switch (s.aggInterval) {
    case 'a':
    case 'o':
      s.minMonth = 1;
      s.maxMonth = 12;
      s.minDay = 1;
      s.maxDay = 31;
      break;
    case 'q':
      // Quarter q starts at month (q-1)*3+1, so quarter 3 starts in month 7; a maxQuarter of 3
      // ends on the last day of month 9.
      s.minMonth = (s.minQuarter - 1) * 3 + 1;
      s.minDay = 1;
      s.maxMonth = s.maxQuarter * 3;
      s.maxDay = DaysInMonth(s.maxY, s.maxMonth);
      s.maxper = s.maxQuarter;
      break;
    case 'm':
      s.minper = s.minMonth;
      s.maxper = s.maxMonth;
      s.minDay = 1;
      // A window ending in February of a leap year must keep the 29th, or a
      // reading dated that day falls outside it.
      s.maxDay = DaysInMonth(s.maxY, s.maxMonth);
      break;
    default:  // daily: the days given
      break;
  }
}

void LayOutPeriods(RunState& s) {
  switch (s.aggInterval) {
    case 'a': s.Months = 12; break;
    case 'm': s.Months = 1; break;
    case 'q': s.Months = 3; break;
    case 'o': s.Months = 12 * s.multiple; break;
    default: s.Months = 0; break;
  }
  if (s.aggInterval == 'q') {
    s.minper = s.minQuarter;
    s.maxper = s.maxQuarter;
  }
  s.aggratio = static_cast<float>(s.Months) / 12.0f;

  switch (s.aggInterval) {
    case 'm':
      s.arinv = 12.0f;
      // Counts periods inclusively across years: minY 2000 with minper 11 to maxY 2001 with maxper
      // 2 gives 12+2-11+1 = 4.
      s.nperiods = (s.maxY - s.minY) * 12 + s.maxper - s.minper + 1;
      break;
    case 'q':
      s.arinv = 4.0f;
      s.nperiods = (s.maxY - s.minY) * 4 + s.maxper - s.minper + 1;
      break;
    case 'a':
      s.arinv = 1.0f;
      s.nperiods = s.maxY - s.minY + 1;
      break;
    case 'o':
      s.arinv = 1.0f / static_cast<float>(s.multiple);
      // Integer division: years 2000 to 2009 with multiple 4 give 9/4+1 = 3 periods, so period
      // holds 2000, 2004 and 2008.
      s.nperiods = (s.maxY - s.minY) / s.multiple + 1;
      break;
    default:  // daily
      s.nperiods = static_cast<int>(s.maxDate - s.minDate + 1);
      break;
  }

  // Slot 0 stays unused because the tables are indexed 1..nperiods; a count of zero or below still
  // gets one row.
  const std::size_t rows = static_cast<std::size_t>(s.nperiods > 0 ? s.nperiods : 0) + 1;
  s.period.assign(rows, 0);
  s.MorQ.assign(rows, 0);
  if (s.aggInterval == 'a' || s.aggInterval == 'o') {
    const int step = s.aggInterval == 'o' ? s.multiple : 1;
    for (int j = 1; j <= s.nperiods; ++j) s.period[j] = s.minY + (j - 1) * step;
  } else if (s.aggInterval == 'm' || s.aggInterval == 'q') {
    const int r = s.aggInterval == 'm' ? 12 : 4;
    for (int j = 1; j <= s.nperiods; ++j) {
      // k is the zero-based offset of period j from the start of minY: monthly, minper 11 and j 3
      // give k 12, so MorQ is 1 and the year is minY+1.
      const int k = s.minper - 1 + j - 1;
      s.MorQ[j] = k % r + 1;
      s.period[j] = s.minY + k / r;
    }
  }
}

long long WindowPeriods(const RunState& s) {
  const long long years = static_cast<long long>(s.maxY) - s.minY;
  switch (s.aggInterval) {
    case 'm': return years * 12 + s.maxMonth - s.minMonth + 1;
    // Quarter indices come from the months: months 4 and 12 give 1 and 3, so within one year that
    // is 3 periods.
    case 'q': return years * 4 + (s.maxMonth - 1) / 3 - (s.minMonth - 1) / 3 + 1;
    case 'a': return years + 1;
    case 'o': return years / s.multiple + 1;
    default:
      return MDY2serial(s.maxY, s.maxMonth, s.maxDay) - MDY2serial(s.minY, s.minMonth, s.minDay) + 1;
  }
}
