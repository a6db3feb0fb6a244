// The output series file: the period's date and the Mood, one line per
// period.
#include <iomanip>

#include "calendar/calendar.h"
#include "report/report.h"

void WriteSeries(RunState& s, CMat1& L, std::ostream& csv) {
  csv << std::defaultfloat << std::right;
  switch (s.aggInterval) {
    case 'd': csv << "Date,"; break;
    case 'm': csv << "Year,Month,"; break;
    case 'q': csv << "Year,Quarter,"; break;
    case 'o': csv << "FirstYear,LastYear,"; break;
    default: csv << "Year,"; break;
  }
  const bool two = s.npass == 2;
  csv << (two ? "Mood(1),Mood(2)" : "Mood") << "\n";

  for (int t = 1; t <= s.nperiods; ++t) {
    const double mood = two ? L(0, t) : L(AVERAGE, t);
    const std::size_t j = static_cast<std::size_t>(t);
    switch (s.aggInterval) {
      case 'd': {
        s.curDate = s.minDate + (t - 1);
        int y = 0, m = 0, d = 0;
        Serial2MDY(s.curDate, y, m, d);
        csv << y << "/" << m << "/" << d << ", " << std::setprecision(5) << mood;
        break;
      }
      case 'm':
      case 'q':
        csv << s.period[j] << ", " << s.MorQ[j] << ", " << std::setprecision(5) << std::setw(8)
            << mood;
        break;
      case 'o':
        csv << s.period[j] << ", " << s.period[j] + s.multiple - 1 << ", " << std::setprecision(5)
            << mood;
        break;
      default:
        csv << s.period[j] << ", " << std::setprecision(5) << std::setw(8) << mood;
        break;
    }
    if (two) csv << ", " << std::setprecision(5) << L(AVERAGE, t);
    csv << "\n";
  }
  csv.flush();
}
