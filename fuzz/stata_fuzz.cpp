// A Stata file of arbitrary bytes through everything a run does with it:
// the first reading with its column dialog, the date range and the ordering
// as DataIn does them, the selection scan reading the same bytes again, and
// the deciding of every case by a condition on two of its columns.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "input/ld_sort.h"
#include "selection/query_dta.h"
#include "shell/run_state.h"
#include "stata/dta_bytes.h"
#include "stata/read_dta.h"
#include "checks.h"

using fuzz::Check;
using fuzz::CheckOrder;
using fuzz::CheckSelection;

namespace {

const std::string kName = "fuzz.dta";

// Answers to the column dialog for the roles that no label names: one
// column each, in the order label, date, value, case count.
constexpr const char* kAnswers = "1\n2\n3\n4\n";

void Select(RunState& state, const DtaBytes& file) {
  // The scan collects every numeric column.
  const int count = state.nCol;
  state.condVar.assign(count + 1, 0);
  for (int c = 1; c <= count; ++c) state.condVar[c] = c;
  std::ostringstream out;
  // Bytes that were read once read again.
  Check(QueryDtaBytes(state, file, kName, count, out) == 0);
  Check(state.qRow.size() == static_cast<std::size_t>(state.nCol) + 1);
  for (int c = 1; c <= state.nCol; ++c) {
    const int row = state.qRow[c];
    if (row > 0 && row < static_cast<int>(state.qHold.size())) {
      Check(state.qHold[row].size() == static_cast<std::size_t>(state.nRecords) + 1);
    }
  }
  CheckSelection(state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const DtaBytes file(std::vector<std::uint8_t>(data, data + size));
  RunState state;
  state.clockYear = 2024;
  state.inFileName = kName;
  state.fileType = 1;
  std::istringstream in(kAnswers);
  std::ostringstream out;

  const int result = ReadDtaBytes(state, file, in, out);
  Check(result == 0 || result == 1 || result == 99);
  if (result != 0) return 0;

  // Kept records in case order, each dated by its case.
  Check(state.inRecord.size() == static_cast<std::size_t>(state.N) + 1);
  for (std::int64_t j = 1; j <= state.N; ++j) {
    const std::int64_t caseNo = state.inRecord[j].caseNo;
    Check(caseNo > (j > 1 ? state.inRecord[j - 1].caseNo : 0));
    Check(caseNo < static_cast<std::int64_t>(state.sngDate.size()));
    Check(std::isfinite(state.sngDate[caseNo]));
  }
  if (state.N == 0) return 0;  // DataIn stops here

  Check(state.minDate <= state.maxDate);
  Serial2MDY(state.minDate, state.minY, state.minper, state.minDay);
  Serial2MDY(state.maxDate, state.maxY, state.maxper, state.maxDay);
  LDSort(state);
  CheckOrder(state);

  Select(state, file);
  return 0;
}
