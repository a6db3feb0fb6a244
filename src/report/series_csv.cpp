#include "zlevo/series_csv.h"

#include <iomanip>

#include "calendar/calendar.h"
#include "report/series_lines.h"
#include "report/stream_format.h"

namespace zlevo {

void WriteSeriesHeading(std::ostream& csv, char interval, int dimensions) {
  switch (interval) {
    case 'd': csv << "Date,"; break;
    case 'm': csv << "Year,Month,"; break;
    case 'q': csv << "Year,Quarter,"; break;
    case 'o': csv << "FirstYear,LastYear,"; break;
    default: csv << "Year,"; break;
  }
  csv << (dimensions == 2 ? "Mood(1),Mood(2)" : "Mood");
}

void WriteSeriesFields(std::ostream& csv, const Estimation& e, const PeriodLayout& layout, int t) {
  const std::size_t j = static_cast<std::size_t>(t);
  const double mood = e.dimensions[0].mood[j];
  switch (layout.interval) {
    case 'd': {
      int y = 0, m = 0, d = 0;
      Serial2MDY(layout.minDate + (t - 1), y, m, d);
      csv << y << "/" << m << "/" << d << ", " << std::setprecision(5) << mood;
      break;
    }
    case 'm':
    case 'q':
      csv << layout.period[j] << ", " << layout.MorQ[j] << ", " << std::setprecision(5)
          << std::setw(8) << mood;
      break;
    case 'o':
      csv << layout.period[j] << ", " << layout.period[j] + layout.multiple - 1 << ", "
          << std::setprecision(5) << mood;
      break;
    default:
      csv << layout.period[j] << ", " << std::setprecision(5) << std::setw(8) << mood;
      break;
  }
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
