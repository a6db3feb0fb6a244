/*
 * Checks an interval code and a date window, then builds the PeriodLayout that aggregation reads.
 * LayOutPeriods validates the interval, the multiple and the two dates, widens the window to whole
 * periods and converts its ends to serial days. It then counts the periods against kMaxPeriods,
 * sets the fields particular to the interval and fills the period tables. The two date helpers
 * convert between Date and serial days through the calendar functions.
 */
#include "zlevo/period_layout.h"

#include <string>

#include "calendar/calendar.h"

namespace zlevo {

namespace {

Error Refuse(const std::string& why) { return Error(Errc::kBadArgument, why); }

bool Known(char interval) {
  return interval == 'd' || interval == 'm' || interval == 'q' || interval == 'a' ||
         interval == 'o';
}

// What the interval reads of a date must exist: its year always, its month
// for days, months and quarters, its day for days.
bool Exists(char interval, const Date& d) {
  if (d.year < kFirstReadableYear || d.year > kLastReadableYear) return false;
  // Annual and multi-year windows never read the month or day, since WholePeriods overwrites both.
  if (interval == 'a' || interval == 'o') return true;
  if (d.month < 1 || d.month > 12) return false;
  return interval != 'd' || (d.day >= 1 && d.day <= DaysInMonth(d.year, d.month));
}

// The tables are indexed 1 to nperiods, and row 0 stays 0. For days both tables stay all zeros.
// For 'o' with multiple 5 from 2000, the rows read 2000, 2005, 2010 and so on.
void FillPeriodTables(PeriodLayout& p) {
  const std::size_t rows = static_cast<std::size_t>(p.nperiods) + 1;
  p.period.assign(rows, 0);
  p.MorQ.assign(rows, 0);
  if (p.interval == 'a' || p.interval == 'o') {
    for (int j = 1; j <= p.nperiods; ++j) p.period[j] = p.minY + (j - 1) * p.multiple;
  } else if (p.interval == 'm' || p.interval == 'q') {
    const int r = p.interval == 'm' ? 12 : 4;
    for (int j = 1; j <= p.nperiods; ++j) {
      // k counts periods from the first month or quarter of minY, starting at 0. For months from
      // November 2000 (minper 11), j = 3 gives k = 12, so the month is 1 and the year is 2001.
      const int k = p.minper - 1 + j - 1;
      p.MorQ[j] = k % r + 1;
      p.period[j] = p.minY + k / r;
    }
  }
}

}  // namespace

std::int64_t SerialDay(Date date) { return MDY2serial(date.year, date.month, date.day); }

Date DateOfSerialDay(std::int64_t serial) {
  Date date;
  Serial2MDY(serial, date.year, date.month, date.day);
  return date;
}

Window WholePeriods(char interval, Date first, Date last) {
  switch (interval) {
    case 'a':
    case 'o':
      first.month = 1;
      first.day = 1;
      last.month = 12;
      last.day = 31;
      break;
    case 'q':
      // With first month 5 and last month 5, first becomes April 1 and last becomes June 30.
      first.month = (first.month - 1) / 3 * 3 + 1;
      first.day = 1;
      last.month = ((last.month - 1) / 3 + 1) * 3;
      last.day = DaysInMonth(last.year, last.month);
      break;
    case 'm':
      first.day = 1;
      // A window ending in February of a leap year must keep the 29th, or a
      // reading dated that day falls outside it.
      last.day = DaysInMonth(last.year, last.month);
      break;
    default:  // days: as given
      break;
  }
  return {first, last};
}

// The count runs over the widened window. Quarters from February 2000 to May 2001 give 1 * 4 + 1 -
// 0 + 1 = 6. Multi-year periods from 2000 to 2009 with multiple 5 give 9 / 5 + 1 = 2.
long long CountPeriods(char interval, int multiple, const Window& w) {
  const long long years = static_cast<long long>(w.last.year) - w.first.year;
  switch (interval) {
    case 'm': return years * 12 + w.last.month - w.first.month + 1;
    case 'q': return years * 4 + (w.last.month - 1) / 3 - (w.first.month - 1) / 3 + 1;
    case 'a': return years + 1;
    case 'o': return years / multiple + 1;
    default:
      return MDY2serial(w.last.year, w.last.month, w.last.day) -
             MDY2serial(w.first.year, w.first.month, w.first.day) + 1;
  }
}

Expected<PeriodLayout> LayOutPeriods(char interval, int multiple, Date first, Date last) {
  // The checks run in this order so that later ones may rely on a known interval and a multiple of
  // at least 1.
  if (!Known(interval)) {
    return Refuse(std::string("The interval '") + interval + "' is none of d, m, q, a and o.");
  }
  if (interval == 'o' && multiple < 1) {
    return Refuse("A period of several years needs a multiple of 1 or more, not " +
                  std::to_string(multiple) + ".");
  }
  if (!Exists(interval, first) || !Exists(interval, last)) {
    return Refuse("The first or the last date is no date of the years 1000 to 9999.");
  }
  const Window w = WholePeriods(interval, first, last);
  PeriodLayout p;
  p.interval = interval;
  p.multiple = interval == 'o' ? multiple : 1;
  p.minDate = MDY2serial(w.first.year, w.first.month, w.first.day);
  p.maxDate = MDY2serial(w.last.year, w.last.month, w.last.day);
  // This is tested before counting, so a reversed window never reaches CountPeriods with a zero or
  // negative result.
  if (p.minDate > p.maxDate) return Refuse("The first date lies after the last date.");
  const long long periods = CountPeriods(interval, p.multiple, w);
  // The count stays long long until it is bounded, and only then is narrowed to int.
  if (periods > kMaxPeriods) {
    return Refuse("The window holds " + std::to_string(periods) + " periods; at most " +
                  std::to_string(kMaxPeriods) + " can be estimated.");
  }
  p.nperiods = static_cast<int>(periods);
  p.minY = w.first.year, p.minMonth = w.first.month, p.minDay = w.first.day;
  p.maxY = w.last.year, p.maxMonth = w.last.month, p.maxDay = w.last.day;

  switch (interval) {
    case 'm':
      p.Months = 1;
      // arinv is the number of periods per year: 12, 4, 1, or 1 / multiple, which is 0.2 for
      // five-year periods. Days leave it unset.
      p.arinv = 12.0f;
      // minper is a month number here and a quarter number below; findper and FillPeriodTables
      // count periods from it.
      p.minper = p.minMonth;
      p.maxper = p.maxMonth;
      break;
    case 'q':
      p.Months = 3;
      p.arinv = 4.0f;
      p.minper = (p.minMonth - 1) / 3 + 1;
      p.maxper = (p.maxMonth - 1) / 3 + 1;
      break;
    case 'a':
      p.Months = 12;
      p.arinv = 1.0f;
      break;
    case 'o':
      p.Months = 12 * p.multiple;
      p.arinv = 1.0f / static_cast<float>(p.multiple);
      break;
    default:  // days
      break;
  }
  // The tables are filled last, because they read nperiods, minY, minper and multiple set above.
  FillPeriodTables(p);
  return p;
}

}  // namespace zlevo
