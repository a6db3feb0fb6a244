// The periods of a run: a date window cut into days, months, quarters,
// years or spans of several years, numbered 1..nperiods.
#pragma once

#include <cstdint>
#include <vector>

#include "zlevo/error.h"

namespace zlevo {

// A calendar date. An interval reads only the fields it needs: the year for
// annual and multi-year periods, the year and month for months and quarters
// (any month of a quarter names it), all three for days.
struct Date {
  int year = 0;
  int month = 1;
  int day = 1;
};

// The serial day of a date and the date of a serial day, on the program's
// calendar: every year divisible by 4 is a leap year; 1 January 1960 is day
// 21916. The readers report the earliest and latest reading as serial days.
std::int64_t SerialDay(Date date);
Date DateOfSerialDay(std::int64_t serial);

// The most periods a layout holds. The recursion's cost grows with the
// square of the period count: a daily window over centuries would run for
// hours. 20,000 days are some 55 years.
inline constexpr long long kMaxPeriods = 20000;

struct PeriodLayout {
  char interval = 'a';  // 'd' days, 'm' months, 'q' quarters, 'a' years, 'o' several years
  int multiple = 1;     // years per period of 'o'; 1 for the others

  // The window, moved to whole periods: its first and last day as serial
  // days and as dates.
  std::int64_t minDate = 0, maxDate = 0;
  int minY = 0, minMonth = 0, minDay = 0;
  int maxY = 0, maxMonth = 0, maxDay = 0;

  // The first and last month of a monthly window, the first and last
  // quarter of a quarterly one; 0 for the other intervals.
  int minper = 0, maxper = 0;

  int nperiods = 0;
  int Months = 0;      // months per period: 0 (days), 1, 3, 12 or 12 * multiple
  float arinv = 0.0f;  // periods per year: 12, 4, 1 or 1 / multiple; 0 for days

  // Indexed by period number (entry 0 unused): the year of the period (its
  // first year for several years), and its month or quarter (0 for the
  // other intervals). Daily periods fill neither; their day is
  // minDate + t - 1.
  std::vector<int> period, MorQ;
};

// The serial day on which period t (1..nperiods) of the layout begins.
std::int64_t PeriodFirstDay(const PeriodLayout& layout, int t);

// A window's first and last date.
struct Window {
  Date first, last;
};

// The window from `first` to `last` moved to whole periods of `interval`:
// the first day of the first period and the last day of the last one
// (days are kept as given).
Window WholePeriods(char interval, Date first, Date last);

// The number of periods in a window of whole periods, in 64 bits so that a
// wild window cannot overflow; 0 or less when its first date lies after its
// last.
long long CountPeriods(char interval, int multiple, const Window& window);

// The layout of the window from `first` to `last`, moved to whole periods.
// Fails (kBadArgument, with a message) for an unknown interval, a multiple
// below 1, a month or day that does not exist, a first date after the last,
// or more than kMaxPeriods periods.
Expected<PeriodLayout> LayOutPeriods(char interval, int multiple, Date first, Date last);

}  // namespace zlevo
