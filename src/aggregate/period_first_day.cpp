/*
 * Gives the serial day on which period t of a layout begins. For days this is an offset from
 * minDate; otherwise it is the first day of the month, quarter or year held in row t of the
 * layout's period tables.
 */
#include "calendar/calendar.h"
#include "zlevo/period_layout.h"

namespace zlevo {

std::int64_t PeriodFirstDay(const PeriodLayout& layout, int t) {
  const std::size_t j = static_cast<std::size_t>(t);
  switch (layout.interval) {
    case 'd': return layout.minDate + (t - 1);
    case 'm': return MDY2serial(layout.period[j], layout.MorQ[j], 1);
    // Quarter 3 starts in month (3 - 1) * 3 + 1 = 7.
    case 'q': return MDY2serial(layout.period[j], (layout.MorQ[j] - 1) * 3 + 1, 1);
    default: return MDY2serial(layout.period[j], 1, 1);
  }
}

}  // namespace zlevo
