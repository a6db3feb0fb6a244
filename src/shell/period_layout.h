// The periods of a run: the date window moved to whole periods, the number
// of periods and the year and month or quarter of each.
#pragma once

#include "shell/run_state.h"

// Moves the window's first and last day (the split fields minY..maxDay and
// the quarters) to the first and last day of whole periods, and sets
// minper/maxper where the interval needs them. Does not touch minDate and
// maxDate.
void MoveWindowToPeriods(RunState& state);

// The most periods a run estimates. The recursion's cost grows with the
// square of the period count: a daily window over centuries would run for
// hours and hold a matrix of gigabytes. 20,000 days are some 55 years.
inline constexpr long long kMaxPeriods = 20000;

// The number of periods of a window already moved to whole periods (the
// split fields minY..maxDay, quarters as months), in 64 bits so a wild
// window cannot overflow.
long long WindowPeriods(const RunState& state);

// Months, aggratio, arinv, nperiods, minper/maxper of quarterly runs, and the
// period tables, from the interval and the window in minDate..maxDate.
void LayOutPeriods(RunState& state);
