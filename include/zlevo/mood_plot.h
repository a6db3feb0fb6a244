// A picture of the estimated Mood: an SVG line chart over the periods.
#pragma once

#include <ostream>
#include <string>

#include "zlevo/bootstrap.h"
#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"
#include "zlevo/report.h"

namespace zlevo {

// The chart of the Mood (both Moods, with a legend, after two dimensions)
// with labelled axes and the periods' dates on the time axis. One point
// per period; a period whose Mood is not finite breaks the line.
void WriteMoodPlot(std::ostream& svg, const Estimation& estimation, const PeriodLayout& layout,
                   const RunInfo& run);

// The same chart with each dimension's bootstrap band drawn as a shaded
// area behind its Mood line; the value axis holds the bands too.
void WriteMoodPlot(std::ostream& svg, const Estimation& estimation, const PeriodLayout& layout,
                   const RunInfo& run, const Bands& bands);

// The date of period t as the chart labels it: 1990 (years and the first
// year of several), 1990q2, 1990-03, 1990-03-15.
std::string PeriodLabel(const PeriodLayout& layout, int t);

}  // namespace zlevo
