// What the fuzz targets hold the code to beyond "no crash": a broken promise
// stops the run like a sanitizer report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "calendar/calendar.h"
#include "selection/condition.h"
#include "selection/keep_cases.h"
#include "shell/run_state.h"

namespace fuzz {

inline void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// After the ordering: records 1..N in contiguous groups by series, counted
// by nVar, with dates ascending within a group.
inline void CheckOrder(const RunState& state) {
  Check(state.inRecord.size() >= static_cast<std::size_t>(state.N) + 1);
  std::unordered_set<std::string_view> done;
  std::string_view current;
  int groups = 0;
  for (std::int64_t j = 1; j <= state.N; ++j) {
    const inData& r = state.inRecord[j];
    if (j == 1 || r.varname != current) {
      Check(done.insert(r.varname).second);
      current = r.varname;
      ++groups;
    } else {
      const inData& p = state.inRecord[j - 1];
      Check(MDY2serial(p.year, p.month, p.day) <= MDY2serial(r.year, r.month, r.day));
    }
  }
  Check(groups == state.nVar);
}

// After a second reading that gave every column in `condVar` its row: the
// rows are in bounds, and first>=0 | last<>0 over the first and the last
// column with a row keeps records in order and recounts the date range.
inline void CheckSelection(RunState& state) {
  std::vector<int> columns;
  for (int c = 1; c <= state.nCol && c < static_cast<int>(state.qRow.size()); ++c) {
    const int row = state.qRow[c];
    if (row == 0) continue;
    Check(row > 0 && row < static_cast<int>(state.qHold.size()));
    columns.push_back(c);
  }
  if (columns.empty()) return;

  Condition condition;
  const std::vector<std::string> rPolish = {"", "first>=0", "last<>0", "|"};
  Check(BuildCondition(rPolish, 3, condition) == ConditionFault::kNone);
  state.condVar = {0, columns.front(), columns.back()};
  const std::int64_t records = static_cast<std::int64_t>(state.inRecord.size()) - 1;
  const std::int64_t kept = KeepSelectedCases(state, condition);
  Check(kept >= 0 && kept <= records);
  Check(state.nRecords == kept);
  if (kept > 0) Check(state.minDate <= state.maxDate);
}

}  // namespace fuzz
