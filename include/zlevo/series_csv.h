// The estimated series as a csv file: the date of every period and its
// Mood, or the two Moods of a two-dimension estimation.
#pragma once

#include <ostream>

#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"

namespace zlevo {

// A header line, then one line per period of the layout.
void WriteSeries(std::ostream& csv, const Estimation& estimation, const PeriodLayout& layout);

}  // namespace zlevo
