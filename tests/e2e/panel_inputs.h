// Inputs of the panel runs made in the tests: many units of a few series,
// of unequal sizes, so the units take unequal times.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <string>

// A csv with a column "region" naming `units` units R001, R002, ..., unit u
// with 2 + u % 4 series read from 1991 - u % 5 for `years` + u % 7 years,
// rows of the units interleaved. The same text every time.
inline std::string ManyUnitsCsv(int units, int years) {
  std::uint64_t state = 2024;
  auto next = [&state] {  // a linear congruential generator: the same numbers anywhere
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) * 0x1.0p-53;
  };
  std::string csv = "region,variable,date,value,n\n";
  const int most = years + 6;
  for (int year = 0; year < most; ++year) {
    for (int u = 1; u <= units; ++u) {
      if (year >= years + u % 7) continue;
      char unit[16];
      std::snprintf(unit, sizeof unit, "R%03d", u);
      const int y = 1991 - u % 5 + year;
      const double trend = 8.0 * std::sin((y + u) / 3.0);
      for (int v = 1; v <= 2 + u % 4; ++v) {
        if (next() < 0.2) continue;
        const double value = 40.0 + 3.0 * v + (v % 3 == 0 ? -trend : trend) + 2.0 * next();
        char row[128];
        std::snprintf(row, sizeof row, "%s,s%d,%d/%d/%d,%.2f,%d\n", unit, v,
                      1 + static_cast<int>(next() * 12), 1 + static_cast<int>(next() * 28), y,
                      value, 500 + static_cast<int>(next() * 1000));
        csv += row;
      }
    }
  }
  return csv;
}
