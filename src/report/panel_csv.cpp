#include "report/csv_text.h"
#include "report/series_lines.h"
#include "report/stream_format.h"
#include "zlevo/panel_report.h"

namespace zlevo {

void WritePanelCsvHeader(std::ostream& csv, char interval, int dimensions) {
  csv << "Unit,";
  WriteSeriesHeading(csv, interval, dimensions);
  // Bootstrap bands, when a run draws them, add their columns here.
  csv << "\n";
}

void WritePanelCsvUnit(std::ostream& csv, const UnitEstimate& unit) {
  if (!unit.estimated()) return;
  const StreamFormat format(csv, std::ios::fmtflags{}, std::ios::right);
  const std::string name = CsvQuoted(unit.name);
  for (int t = 1; t <= unit.layout.nperiods; ++t) {
    csv << name << ", ";
    WriteSeriesFields(csv, unit.estimation, unit.layout, t);
    csv << "\n";
  }
}

}  // namespace zlevo
