#include "zlevo/series_csv.h"

#include <iomanip>

#include "report/period_columns.h"
#include "report/stream_format.h"

namespace zlevo {

void WriteSeries(std::ostream& csv, const Estimation& e, const PeriodLayout& layout) {
  // At most five significant digits, no trailing zeros, as %g writes them.
  const StreamFormat format(csv, std::ios::fmtflags{}, std::ios::right);
  const bool two = e.dimensions.size() == 2;
  csv << PeriodHeader(layout.interval) << (two ? "Mood(1),Mood(2)" : "Mood") << "\n";

  for (int t = 1; t <= layout.nperiods; ++t) {
    const std::size_t j = static_cast<std::size_t>(t);
    const int width = WritePeriodColumns(csv, layout, t);
    csv << std::setprecision(5) << std::setw(width) << e.dimensions[0].mood[j];
    if (two) csv << ", " << std::setprecision(5) << e.dimensions[1].mood[j];
    csv << "\n";
  }
  csv.flush();
}

}  // namespace zlevo
