#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "zlevo/panel.h"

namespace zlevo {

UnitSplit SplitIntoUnits(std::vector<Reading> readings, const UnitColumn& column) {
  UnitSplit split;
  split.units.resize(column.units.size());
  for (std::size_t u = 0; u < column.units.size(); ++u) {
    split.units[u].name = column.units[u];
    split.units[u].number = static_cast<int>(u) + 1;
  }
  // The readings back in the file's order (a case holds one reading), so
  // each unit gets its own in that order.
  const auto cases = static_cast<std::int64_t>(column.unitOfCase.size());
  std::vector<std::size_t> atCase(static_cast<std::size_t>(std::max<std::int64_t>(cases, 1)),
                                  readings.size());
  for (std::size_t i = 0; i < readings.size(); ++i) {
    const std::int64_t caseNo = readings[i].caseNo;
    const bool known = caseNo >= 1 && caseNo < cases;
    if (known && atCase[static_cast<std::size_t>(caseNo)] == readings.size()) {
      atCase[static_cast<std::size_t>(caseNo)] = i;
    } else {
      ++split.withoutUnit;  // of no case of the column
    }
  }
  for (std::int64_t c = 1; c < cases; ++c) {
    const std::size_t i = atCase[static_cast<std::size_t>(c)];
    if (i == readings.size()) continue;
    const int unit = column.unitOfCase[static_cast<std::size_t>(c)];
    if (unit < 0) {
      ++split.withoutUnit;
      continue;
    }
    split.units[static_cast<std::size_t>(unit)].readings.push_back(std::move(readings[i]));
  }
  readings = {};
  // Ordered as the reading of a file of the unit's records alone orders
  // them: its series come in the order their labels first appear among its
  // own records.
  for (Unit& unit : split.units) LDSort(unit.readings);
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
