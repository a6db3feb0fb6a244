#include <algorithm>
#include <utility>

#include "zlevo/panel.h"

namespace zlevo {

UnitSplit SplitIntoUnits(std::span<const Reading> readings, const UnitColumn& column) {
  UnitSplit split;
  split.units.resize(column.units.size());
  for (std::size_t u = 0; u < column.units.size(); ++u) {
    split.units[u].name = column.units[u];
    split.units[u].number = static_cast<int>(u) + 1;
  }
  for (const Reading& reading : readings) {
    const std::int64_t caseNo = reading.caseNo;
    const int unit = caseNo >= 1 && caseNo < static_cast<std::int64_t>(column.unitOfCase.size())
                         ? column.unitOfCase[static_cast<std::size_t>(caseNo)]
                         : -1;
    if (unit < 0) {
      ++split.withoutUnit;
      continue;
    }
    split.units[static_cast<std::size_t>(unit)].readings.push_back(reading);
  }
  // Back into the file's order, then ordered as the reading of a file of the
  // unit's records alone orders them: its series come in the order their
  // labels first appear among its own records.
  for (Unit& unit : split.units) {
    std::stable_sort(unit.readings.begin(), unit.readings.end(),
                     [](const Reading& a, const Reading& b) { return a.caseNo < b.caseNo; });
    LDSort(unit.readings);
  }
  return split;
}

Share ShareOf(std::size_t count, int k, int K) {
  if (K < 1 || k < 1 || k > K) return {};
  const auto shares = static_cast<std::size_t>(K);
  const auto before = static_cast<std::size_t>(k - 1);
  // Floors of k * count / K: consecutive, within one of each other in size.
  return {before * count / shares, (before + 1) * count / shares};
}

}  // namespace zlevo
