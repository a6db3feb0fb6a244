// What the fuzz targets hold the code to beyond "no crash": a broken promise
// stops the run like a sanitizer report.
#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_set>

#include "calendar/calendar.h"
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

}  // namespace fuzz
