// The whitespace text reader on arbitrary file contents, followed by what
// DataIn does with a file that could be read: the date range split into
// dates and the records ordered by series and date.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "calendar/calendar.h"
#include "checks.h"
#include "input/ld_sort.h"
#include "input/text_reader.h"
#include "shell/run_state.h"

namespace {

// The pivot of two-digit years is fixed so a finding replays the same way
// in every year.
constexpr int kClockYear = 2024;

}  // namespace

using fuzz::Check;
using fuzz::CheckOrder;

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
  for (std::int64_t j = 1; j <= state.N; ++j) Check(state.inRecord[j].ncases != 0);  // 0 is kept as 1000
  return 0;
}
