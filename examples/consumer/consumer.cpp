// Estimates a Mood through the library's public headers alone, from readings
// made here: three series over twelve years, one of them running against
// the others. Writes them as a text file the program reads (readings.txt)
// and the estimated series as the program writes it (mood.csv), both into
// the folder given.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "zlevo/zlevo.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zlevo_consumer FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];

  // Grouped by series and dated in order, as the program orders readings.
  std::vector<zlevo::Reading> readings;
  const char* const labels[] = {"approve", "trust", "worry"};
  for (int s = 0; s < 3; ++s) {
    for (int year = 2000; year <= 2011; ++year) {
      if ((year + s) % 4 == 3) continue;  // a gap now and then
      const double mood = 10.0 * std::sin(year / 2.5) + 0.5 * (year - 2000);
      zlevo::Reading r;
      r.varname = labels[s];
      r.value = static_cast<float>(std::round(10.0 * (50.0 + (s == 2 ? -mood : mood) + s)) / 10.0);
      r.ncases = 800 + 100 * s;
      r.month = 3 + 2 * s;
      r.day = 15;
      r.year = year;
      readings.push_back(r);
    }
  }

  std::ofstream text(folder + "/readings.txt");
  text << "varname date value ncases\n";
  for (const zlevo::Reading& r : readings) {
    char value[32];
    std::snprintf(value, sizeof value, "%.9g", static_cast<double>(r.value));
    text << r.varname << ' ' << r.month << '/' << r.day << '/' << r.year << ' ' << value << ' '
         << r.ncases << '\n';
  }

  const zlevo::Expected<zlevo::PeriodLayout> layout =
      zlevo::LayOutPeriods('a', 1, {2000, 1, 1}, {2011, 12, 31});
  if (!layout) {
    std::cerr << layout.error().message << '\n';
    return 1;
  }
  const zlevo::PeriodTable table = zlevo::Aggregate(readings, *layout);
  zlevo::EstimateOptions options;  // one dimension, smoothing on, seed 1
  const zlevo::Expected<zlevo::Estimation> estimation = zlevo::Estimate(table, options);
  if (!estimation) {
    std::cerr << estimation.error().message << '\n';
    return 1;
  }
  std::ofstream csv(folder + "/mood.csv");
  zlevo::WriteSeries(csv, *estimation, *layout);
  std::cout << "Estimated " << table.nSeries() << " series over " << table.nperiods
            << " years; converged: " << (estimation->dimensions[0].converged ? "yes" : "no")
            << '\n';
  return csv ? 0 : 1;
}
