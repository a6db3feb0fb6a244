// The data of one bootstrap replicate.
#pragma once

#include <span>
#include <vector>

#include "bootstrap/replicate_random.h"
#include "zlevo/period_table.h"
#include "zlevo/reading.h"

namespace zlevo {

// As many series as `table` holds, drawn from it with replacement, in the
// order drawn; a series drawn twice is in the result twice. Its notes are
// not carried over.
PeriodTable ResampleSeries(const PeriodTable& table, Xoshiro256& rng);

// Each value of `from` (a percentage of its case count, 0..100) redrawn
// into the same reading of `into`, which holds a copy of `from`: 100 *
// Binomial(n, value / 100) / n, with n the case count, or 1000 where the
// reading has none (0 or less). The case counts stay as they were.
void RedrawReadings(std::span<const Reading> from, std::vector<Reading>& into, Xoshiro256& rng);

}  // namespace zlevo
