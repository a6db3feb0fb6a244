// Readings pooled into periods: one case-weighted mean per period and series
// for the series that can be estimated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zlevo {

// A series left out of the table, with the reason a person should hear.
struct SeriesNote {
  std::string label;
  std::string reason;
};

// Periods 1..nperiods by the series kept, stored by its readings only: most
// survey series read in few of the periods. Series v (0 .. nSeries() - 1,
// in the order of the readings) has the cells first[v] .. first[v + 1] - 1
// of `period` and `value`, periods ascending. A cell is the case-weighted
// mean of the series' readings in that period; a mean of exactly 0.0 means
// no reading and has no cell, a NaN mean is a reading.
struct PeriodTable {
  int nperiods = 0;
  std::int64_t records = 0;  // readings that lie inside the window
  std::vector<std::string> labels;
  std::vector<std::size_t> first{0};
  std::vector<int> period;
  std::vector<double> value;
  // Series with readings in the window that are left out with a word to
  // the user (a series with fewer than two periods, or without spread, is
  // left out silently).
  std::vector<SeriesNote> notes;

  int nSeries() const { return static_cast<int>(labels.size()); }
  // Series v's mean in period t, 0.0 when it has no reading there.
  double cell(int t, int v) const;
};

}  // namespace zlevo
