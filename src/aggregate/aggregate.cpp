#include "aggregate/aggregate.h"

#include <cmath>
#include <string>

#include "calendar/calendar.h"
#include "estimate/numeric.h"

namespace {

template <typename T>
void Grow(std::vector<T>& table, int index) {
  if (static_cast<int>(table.size()) <= index) table.resize(static_cast<std::size_t>(index) + 1);
}

}  // namespace

int findper(const RunState& s, std::int64_t serial, int month, int quarter, int /*day*/, int year) {
  switch (s.aggInterval) {
    case 'd': return static_cast<int>(serial - s.minDate + 1);
    case 'm': return (year - s.minY) * 12 + month - s.minper + 1;
    case 'q': return (year - s.minY) * 4 + quarter - s.minper + 1;
    case 'o': return (year - s.minY) / s.multiple + 1;
    default: return year - s.minY + 1;  // annual
  }
}

void Aggregate(RunState& s, CMat1& X, std::ostream& out) {
  s.N = 0;
  int columns = 0;
  const std::string* label = nullptr;  // label of the current series
  int current = 0;                     // period of the running sums
  double S = 0.0;
  double W = 0.0;

  for (std::int64_t j = 1; j <= s.nRec; ++j) {
    const inData& r = s.inRecord[static_cast<std::size_t>(s.lPointer[static_cast<std::size_t>(j)])];
    s.qu = (r.month - 1) / 3 + 1;
    s.curDate = MDY2serial(r.year, r.month, r.day);
    if (s.curDate < s.minDate || s.curDate > s.maxDate) continue;

    ++s.N;
    const int p = findper(s, s.curDate, r.month, s.qu, r.day, r.year);
    bool started = false;
    if (label == nullptr || r.varname != *label) {
      ++columns;
      Grow(s.vl, columns);
      s.vl[static_cast<std::size_t>(columns)] = r.varname;
      label = &r.varname;
      current = 0;
      started = true;
    }
    // The product is a single-precision one, as the readings are; the sums
    // are kept in double.
    const float product = r.value * static_cast<float>(r.ncases);
    if (p == current && !started) {
      S += static_cast<double>(product);
      W += static_cast<double>(r.ncases);
    } else {
      S = static_cast<double>(product);
      W = static_cast<double>(r.ncases);
      current = p;
    }
    // The matrix has a column per distinct label; an unordered table could
    // start more series than that, and those cells are not stored.
    if (p >= 1 && p <= s.nperiods && columns <= X.cols()) X(p, columns) = S / W;
  }
  out << "\nAggregate Completed";

  s.nVar = columns;
  Grow(s.nissue, s.nVar);
  Grow(s.Stdev, s.nVar);
  const int stored = columns < X.cols() ? columns : X.cols();
  int kept = 0;
  for (int v = 1; v <= s.nVar; ++v) {
    int n = 0;
    bool finite = true;
    if (v <= stored) {
      for (int t = 1; t <= s.nperiods; ++t) {
        if (X(t, v) != 0.0) ++n;
        if (!std::isfinite(X(t, v))) finite = false;
      }
    }
    // The single-precision product of a huge reading and its case count, or
    // case counts that add up to 0, leave no mean to estimate from; the
    // series would drop out without a word.
    if (!finite) {
      out << "\nSeries " << s.vl[static_cast<std::size_t>(v)]
          << " is left out: a period's case-weighted mean of its readings cannot be computed"
             " (it passes the single-precision range, or its case counts add up to 0)";
      continue;
    }
    const double sd = n > 1 ? fStdev(X, v, s.nperiods) : 0.0;
    if (!(n > 1 && sd > 0.0001)) continue;
    ++kept;
    if (kept != v) {
      for (int t = 1; t <= s.nperiods; ++t) X(t, kept) = X(t, v);
      s.vl[static_cast<std::size_t>(kept)] = s.vl[static_cast<std::size_t>(v)];
    }
    s.nissue[static_cast<std::size_t>(kept)] = n;
    s.Stdev[static_cast<std::size_t>(kept)] = sd;
  }
  s.nVar = kept;
  s.beginper = 1;
  s.endper = s.nperiods;
}
