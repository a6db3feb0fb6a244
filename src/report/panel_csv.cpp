/*
 * Writes a panel's series as CSV: a single header, then one line per period for each estimated
 * unit, led by the unit's quoted name. When bands are given, each dimension's band values follow
 * the series fields.
 */
#include "report/band_columns.h"
#include "report/csv_text.h"
#include "report/series_lines.h"
#include "report/stream_format.h"
#include "zlevo/panel_report.h"

namespace zlevo {

void WritePanelCsvHeader(std::ostream& csv, char interval, int dimensions, bool bands) {
  csv << "Unit,";
  WriteSeriesHeading(csv, interval, dimensions);
  if (bands) {
    // Writes one group of band columns per dimension, in the same order the lines write their
    // values.
    for (int p = 1; p <= dimensions; ++p) csv << BandColumnNames(p, dimensions);
  }
  csv << "\n";
}

void WritePanelCsvUnit(std::ostream& csv, const UnitEstimate& unit, const Bands* bands) {
  if (!unit.estimated()) return;
  const StreamFormat format(csv, std::ios::fmtflags{}, std::ios::right);
  const std::string name = CsvQuoted(unit.name);
  for (int t = 1; t <= unit.layout.nperiods; ++t) {
    csv << name << ", ";
    WriteSeriesFields(csv, unit.estimation, unit.layout, t);
    if (bands != nullptr) {
      for (const DimensionBand& band : bands->dimensions) {
        WriteBandValues(csv, band, static_cast<std::size_t>(t));
      }
    }
    csv << "\n";
  }
}

}  // namespace zlevo
