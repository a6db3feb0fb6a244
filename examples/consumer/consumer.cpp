// Estimates a Mood through the library's public headers alone: reads a data
// file, lays out annual periods over all its dates, estimates one dimension
// with smoothing, and writes the estimated series as the program writes it.
//
//   zlevo_consumer INPUT OUTPUT.csv
#include <ctime>
#include <fstream>
#include <iostream>
#include <string>

#include "zlevo/zlevo.h"

namespace {

int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zlevo_consumer INPUT OUTPUT.csv\n";
    return 2;
  }
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadFile(argv[1], ThisYear());
  if (!read) {
    std::cerr << read.error().message << '\n';
    return 1;
  }
  const zlevo::Expected<zlevo::PeriodLayout> layout =
      zlevo::LayOutPeriods('a', 1, zlevo::DateOfSerialDay(read->earliest),
                           zlevo::DateOfSerialDay(read->latest));
  if (!layout) {
    std::cerr << layout.error().message << '\n';
    return 1;
  }
  const zlevo::PeriodTable table = zlevo::Aggregate(read->readings, *layout);
  zlevo::EstimateOptions options;  // one dimension, smoothing on, seed 1
  const zlevo::Expected<zlevo::Estimation> estimation = zlevo::Estimate(table, options);
  if (!estimation) {
    std::cerr << estimation.error().message << '\n';
    return 1;
  }
  std::ofstream csv(argv[2]);
  zlevo::WriteSeries(csv, *estimation, *layout);
  std::cout << read->readings.size() << " readings of " << table.nSeries() << " series over "
            << table.nperiods << " years; converged: "
            << (estimation->dimensions[0].converged ? "yes" : "no") << '\n';
  return csv ? 0 : 1;
}
