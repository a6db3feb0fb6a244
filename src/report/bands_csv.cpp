/*
 * Writes the bands csv. The header holds the period columns, then each dimension's Mood followed
 * by its band columns. Each period then gets one row with its period columns, each dimension's
 * Mood, and that Mood's lower, upper and standard error.
 */
#include <algorithm>
#include <iomanip>

#include "report/band_columns.h"
#include "report/period_columns.h"
#include "report/stream_format.h"
#include "zlevo/bands_output.h"

namespace zlevo {

std::string BandsHeader(char interval, int dimensions) {
  std::string header = PeriodHeader(interval);
  for (int p = 1; p <= dimensions; ++p) {
    // A comma is added only when the text so far does not already end in one, so each dimension's
    // group follows with exactly one separator.
    if (header.back() != ',') header += ',';
    header += BandColumnName("Mood", p, dimensions) + BandColumnNames(p, dimensions);
  }
  return header;
}

void WriteBands(std::ostream& csv, const Estimation& e, const Bands& bands,
                const PeriodLayout& layout) {
  // Five significant digits, as in the series csv.
  const StreamFormat format(csv, std::ios::fmtflags{}, std::ios::right);
  // Only dimensions present in both the estimation and the bands are written.
  const std::size_t dims = std::min(e.dimensions.size(), bands.dimensions.size());
  csv << BandsHeader(layout.interval, static_cast<int>(dims)) << "\n";
  // Periods count from 1, and mood and the band arrays are indexed by that same number.
  for (int t = 1; t <= layout.nperiods; ++t) {
    const std::size_t j = static_cast<std::size_t>(t);
    // The width returned pads the first Mood to line up under the period columns; later Moods get
    // no padding.
    const int width = WritePeriodColumns(csv, layout, t);
    for (std::size_t p = 0; p < dims; ++p) {
      const DimensionBand& b = bands.dimensions[p];
      if (p > 0) csv << ", ";
      csv << std::setprecision(5) << std::setw(p == 0 ? width : 0) << e.dimensions[p].mood[j];
      WriteBandValues(csv, b, j);
    }
    csv << "\n";
  }
  csv.flush();
}

}  // namespace zlevo
