// The bootstrap bands as the run writes them: a csv file of the band of
// every period, and a section of the report.
#pragma once

#include <ostream>
#include <string>

#include "zlevo/bootstrap.h"
#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"

namespace zlevo {

// The bands csv's header line (without its line end) for an interval and a
// number of dimensions: the date columns as in the series csv, then for
// each dimension Mood, Lower, Upper and StdError ("Mood(2)", "Lower(2)",
// ... after two dimensions).
std::string BandsHeader(char interval, int dimensions);

// The header, then one line per period: its date as the series csv writes
// it, and for each dimension the full-sample Mood, the lower and upper
// bound and the standard error.
void WriteBands(std::ostream& csv, const Estimation& estimation, const Bands& bands,
                const PeriodLayout& layout);

// The section that ends the report: how many replicates, how they were
// drawn, the seed and the level; per dimension how many were used and left
// out (and why) and the mean band width; a warning when more than 5% were
// left out.
void WriteBandsSummary(std::ostream& o, const Bands& bands);

// What a chart's shading is, for its subtitle: "shaded: 95% band of 1000
// bootstrap replicates".
std::string BandsCaption(double level, int replicates);

}  // namespace zlevo
