#include "zlevo/aggregate.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "estimate/numeric.h"

namespace zlevo {

namespace {

// The cells of the series started so far, series after series; a series'
// cells stay together because a label that comes back starts a new one.
struct StartedSeries {
  std::vector<std::size_t> first;  // where each series' cells begin
  std::vector<const std::string*> label;
  std::vector<int> period;
  std::vector<double> value;

  void Start(const std::string& name) {
    first.push_back(period.size());
    label.push_back(&name);
  }

  // Cell p of the last series takes `mean`, the latest word on that period.
  // Dates ascend within a series, so the cell is the last one or a new one
  // after it; earlier cells are looked up only for readings out of order.
  void Store(int p, double mean) {
    const auto from = period.begin() + static_cast<std::ptrdiff_t>(first.back());
    if (from == period.end() || period.back() < p) {
      period.push_back(p);
      value.push_back(mean);
      return;
    }
    const auto at = std::lower_bound(from, period.end(), p);
    const auto k = at - period.begin();
    if (*at != p) {
      period.insert(at, p);
      value.insert(value.begin() + k, mean);
    }
    value[static_cast<std::size_t>(k)] = mean;
  }
};

// Keeps series s of `started` in `table` when it can be estimated: readings
// (cells other than 0.0) in two periods or more, with spread.
void KeepIfEstimable(const StartedSeries& started, std::size_t s, PeriodTable& table) {
  const std::size_t from = started.first[s];
  const std::size_t to =
      s + 1 < started.first.size() ? started.first[s + 1] : started.period.size();
  std::vector<double> readings;
  std::vector<int> periods;
  bool finite = true;
  for (std::size_t c = from; c < to; ++c) {
    const double x = started.value[c];
    if (!std::isfinite(x)) finite = false;
    if (x == 0.0) continue;
    readings.push_back(x);
    periods.push_back(started.period[c]);
  }
  const std::string& label = *started.label[s];
  // The single-precision product of a huge reading and its case count, or
  // case counts that add up to 0, leave no mean to estimate from; the
  // series would drop out without a word.
  if (!finite) {
    table.notes.push_back({label,
                           "a period's case-weighted mean of its readings cannot be computed (it "
                           "passes the single-precision range, or its case counts add up to 0)"});
    return;
  }
  if (readings.size() < 2 || !(fStdev(readings) > 0.0001)) return;
  table.labels.push_back(label);
  table.period.insert(table.period.end(), periods.begin(), periods.end());
  table.value.insert(table.value.end(), readings.begin(), readings.end());
  table.first.push_back(table.period.size());
}

}  // namespace

int findper(const PeriodLayout& p, std::int64_t serial, int month, int quarter, int /*day*/,
            int year) {
  switch (p.interval) {
    case 'd': return static_cast<int>(serial - p.minDate + 1);
    case 'm': return (year - p.minY) * 12 + month - p.minper + 1;
    case 'q': return (year - p.minY) * 4 + quarter - p.minper + 1;
    case 'o': return (year - p.minY) / p.multiple + 1;
    default: return year - p.minY + 1;  // annual
  }
}

PeriodTable Aggregate(std::span<const Reading> readings, const PeriodLayout& layout) {
  PeriodTable table;
  table.nperiods = layout.nperiods;
  StartedSeries started;
  const std::string* label = nullptr;  // label of the current series
  int current = 0;                     // period of the running sums
  double S = 0.0;
  double W = 0.0;

  for (const Reading& r : readings) {
    const int qu = (r.month - 1) / 3 + 1;
    const std::int64_t curDate = MDY2serial(r.year, r.month, r.day);
    if (curDate < layout.minDate || curDate > layout.maxDate) continue;

    ++table.records;
    const int p = findper(layout, curDate, r.month, qu, r.day, r.year);
    bool startedHere = false;
    if (label == nullptr || r.varname != *label) {
      started.Start(r.varname);
      label = &r.varname;
      current = 0;
      startedHere = true;
    }
    // The product is a single-precision one, as the readings are; the sums
    // are kept in double.
    const float product = r.value * static_cast<float>(r.ncases);
    if (p == current && !startedHere) {
      S += static_cast<double>(product);
      W += static_cast<double>(r.ncases);
    } else {
      S = static_cast<double>(product);
      W = static_cast<double>(r.ncases);
      current = p;
    }
    if (p >= 1 && p <= layout.nperiods) started.Store(p, S / W);
  }

  for (std::size_t s = 0; s < started.first.size(); ++s) KeepIfEstimable(started, s, table);
  return table;
}

}  // namespace zlevo
