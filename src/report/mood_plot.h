// A picture of the estimated Mood: an SVG line chart over the periods, for
// papers and a glance at the result (written with --plot).
#pragma once

#include <ostream>
#include <string>

#include "estimate/cmat1.h"
#include "shell/run_state.h"

// Writes the chart of the Mood (the latent matrix's rows as the output
// series holds them: one Mood, or the two Moods of a two-dimension run with
// a legend) with labelled axes and the periods' dates on the time axis. One
// point per period; a period whose Mood is not finite breaks the line.
void WriteMoodPlot(const RunState& state, const CMat1& L, std::ostream& svg);

// The date of period t as the chart labels it: 1990 (years and the first
// year of a multi-year period), 1990q2, 1990-03, 1990-03-15.
std::string PeriodLabel(const RunState& state, int t);
