/*
 * Writes the loadings table as CSV: a header, then one line per series in LoadingsOrder's order.
 * The header's withUnit flag must match whether the lines get a non-null unit, or the columns
 * shift.
 */
#include "zlevo/loadings_csv.h"

#include "report/csv_text.h"
#include "zlevo/report.h"

namespace zlevo {

void WriteLoadingsHeader(std::ostream& csv, bool withUnit) {
  if (withUnit) csv << "Unit,";
  csv << "No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation\n";
}

void WriteLoadingsLines(std::ostream& csv, const Estimation& e, const std::string* unit) {
  const std::string name = unit ? CsvQuoted(*unit) + "," : std::string();
  for (int v : LoadingsOrder(e)) {
    // LoadingsOrder yields 1-based series numbers, so number 1 reads series[0].
    const SeriesResult& s = e.series[static_cast<std::size_t>(v) - 1];
    csv << name << v << "," << CsvQuoted(s.label) << "," << s.cases << ","
        << ShortestText(s.loading[0]) << "," << ShortestText(s.loading[1]) << ","
        << ShortestText(static_cast<float>(s.mean)) << "," << ShortestText(s.stdev) << "\n";
  }
  csv.flush();
}

}  // namespace zlevo
