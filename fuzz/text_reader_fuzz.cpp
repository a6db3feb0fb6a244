// The whitespace text reader on arbitrary file contents, followed by what
// DataIn does with a file that could be read: the date range split into
// dates and the records ordered by series and date.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "calendar/calendar.h"
#include "input/ld_sort.h"
#include "input/text_reader.h"
#include "shell/run_state.h"

namespace {

// The pivot of two-digit years is fixed so a finding replays the same way
// in every year.
constexpr int kClockYear = 2024;

void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// The ordering's promise: series in contiguous groups, counted by nVar, and
// dates ascending within a group.
void CheckOrder(const RunState& state) {
  std::unordered_set<std::string_view> done;
  std::string_view current;
  int groups = 0;
  for (std::int64_t j = 1; j <= state.N; ++j) {
    const inData& r = state.inRecord[j];
    Check(r.ncases != 0);  // a count of 0 is stored as 1000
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunState state;
  state.clockYear = kClockYear;
  std::ostringstream out;
  const std::string_view content(reinterpret_cast<const char*>(data), size);

  const int result = ReadTextBuffer(state, content, "fuzz.txt", out);
  Check(result == 0 || result == 99);
  Check((result == 0) == (state.N > 0));
  Check(state.inRecord.size() == static_cast<std::size_t>(state.N) + 1);
  if (result != 0) return 0;

  Check(state.minDate <= state.maxDate);
  Serial2MDY(state.minDate, state.minY, state.minper, state.minDay);
  Serial2MDY(state.maxDate, state.maxY, state.maxper, state.maxDay);
  LDSort(state);
  CheckOrder(state);
  return 0;
}
