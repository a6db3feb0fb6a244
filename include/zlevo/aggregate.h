// Pooling readings into the periods of a layout.
#pragma once

#include <cstdint>
#include <span>

#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"
#include "zlevo/reading.h"

namespace zlevo {

// The readings inside the layout's window pooled per period and series into
// case-weighted means (each value times its case count in single precision,
// the sums in double), series by series. The readings come grouped by
// series and, within a series, ordered by date, as the program orders them:
// readings of one series pool only while they follow each other, and a
// label that comes back after another starts a series of its own. Series
// with fewer than two periods, without spread, or with a mean that cannot
// be computed are left out.
PeriodTable Aggregate(std::span<const Reading> readings, const PeriodLayout& layout);

// The number of the period that holds a date inside the window. The day is
// not used; the serial day is, for days.
int findper(const PeriodLayout& layout, std::int64_t serial, int month, int quarter, int day,
            int year);

}  // namespace zlevo
