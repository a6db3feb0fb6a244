/*
 * Looks up one cell of the sparse period table. Series v's periods lie sorted between first[v] and
 * first[v + 1] and are found by binary search; a period not stored reads 0.0.
 */
#include "zlevo/period_table.h"

#include <algorithm>

namespace zlevo {

double PeriodTable::cell(int t, int v) const {
  const auto series = static_cast<std::size_t>(v);
  const auto from = period.begin() + static_cast<std::ptrdiff_t>(first[series]);
  const auto to = period.begin() + static_cast<std::ptrdiff_t>(first[series + 1]);
  const auto at = std::lower_bound(from, to, t);
  return at != to && *at == t ? value[static_cast<std::size_t>(at - period.begin())] : 0.0;
}

}  // namespace zlevo
