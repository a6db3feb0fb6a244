// The pieces of the series csv, shared by the csv of one Mood and the long
// csv of a panel. The caller sets the stream's format (StreamFormat with
// no notation and right justification).
#pragma once

#include <ostream>

#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"

namespace zlevo {

// The header's columns after any leading ones: the date columns of the
// interval and the Mood columns ("Year,Mood", "Year,Quarter,Mood(1),Mood(2)").
void WriteSeriesHeading(std::ostream& csv, char interval, int dimensions);

// The fields of period t: its date and its Mood (or Moods), without the
// line end.
void WriteSeriesFields(std::ostream& csv, const Estimation& estimation, const PeriodLayout& layout,
                       int t);

}  // namespace zlevo
