/*
 * Writes the estimated Mood series as csv: a heading line, then one line for each period 1 to
 * nperiods, built from the date columns and the Mood of one or two dimensions.
 */
#include "zlevo/series_csv.h"

#include <iomanip>

#include "report/period_columns.h"
#include "report/series_lines.h"
#include "report/stream_format.h"

namespace zlevo {

void WriteSeriesHeading(std::ostream& csv, char interval, int dimensions) {
  csv << PeriodHeader(interval) << (dimensions == 2 ? "Mood(1),Mood(2)" : "Mood");
}

void WriteSeriesFields(std::ostream& csv, const Estimation& e, const PeriodLayout& layout, int t) {
  const std::size_t j = static_cast<std::size_t>(t);
  const int width = WritePeriodColumns(csv, layout, t);
  // The returned width pads the first Mood to 8 for year, month and quarter periods and leaves it
  // unpadded for daily and multi-year periods. mood is indexed from 1, as t is.
  csv << std::setprecision(5) << std::setw(width) << e.dimensions[0].mood[j];
  if (e.dimensions.size() == 2) csv << ", " << std::setprecision(5) << e.dimensions[1].mood[j];
}

void WriteSeries(std::ostream& csv, const Estimation& e, const PeriodLayout& layout) {
  // At most five significant digits, no trailing zeros, as %g writes them.
  const StreamFormat format(csv, std::ios::fmtflags{}, std::ios::right);
  WriteSeriesHeading(csv, layout.interval, static_cast<int>(e.dimensions.size()));
  csv << "\n";
  for (int t = 1; t <= layout.nperiods; ++t) {
    WriteSeriesFields(csv, e, layout, t);
    csv << "\n";
  }
  csv.flush();
}

}  // namespace zlevo
