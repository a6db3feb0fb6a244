// The case-selection dialog from the typed lines on: reverse-Polish
// conversion, parsing of the comparisons, the dry run, and the deciding of
// every case of a small made-up file. Only the second reading of the file is
// replaced, by a scan that fills the condition columns from a fixed table.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "checks.h"
#include "shell/exit_status.h"
#include "shell/query.h"
#include "shell/run_state.h"

using fuzz::Check;

namespace {

constexpr int kCases = 6;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Columns of the made-up file; "name" is a text column with no values.
const char* const kColumns[] = {"", "topic", "SubTopic", "year", "name", "weight"};
constexpr int kColumnCount = 5;

// Column values per case 1..kCases (entry 0 unused); NaN is a missing value.
const float kValues[kColumnCount + 1][kCases + 1] = {
    {},
    {0, 1, 2, 3, 1, 2, kNaN},
    {0, 1, 5, -2, 0, 3, 1},
    {0, 1998, 2000, 2000, 2004, 2010, 1990},
    {},
    {0, 0.5f, 1e30f, -1e-30f, 0, 7, kNaN},
};

// Cases 1..kCases as records ordered by series and date, so the slot is not
// the case number.
struct Case {
  const char* series;
  std::int64_t caseNo;
  int year;
};
const Case kRecords[kCases] = {
    {"A", 6, 1990}, {"A", 1, 1998}, {"A", 3, 2000}, {"B", 2, 2000}, {"B", 4, 2004}, {"B", 5, 2010},
};

RunState MakeState() {
  RunState state;
  state.clockYear = 2024;
  state.inFileName = "fuzz.dta";
  state.fileType = 1;
  state.colLabel.assign(std::begin(kColumns), std::end(kColumns));
  state.sngDate.assign(kCases + 1, 0.0f);
  for (int p = 1; p <= kCases; ++p) {
    const Case& c = kRecords[p - 1];
    inData record;
    record.varname = c.series;
    record.value = static_cast<float>(p);
    record.ncases = 100;
    record.month = 1;
    record.day = 1;
    record.year = c.year;
    record.caseNo = c.caseNo;
    state.inRecord.push_back(record);
    // Serial day of 1 January of the year, as the reader would keep it.
    state.sngDate[c.caseNo] = static_cast<float>(21916 + 365.25 * (c.year - 1960));
  }
  state.nRec = kCases;
  state.nVar = 2;
  state.qcall = true;  // the dialog sets it before it asks
  return state;
}

// Stands in for the second reading of the file: the values of every
// numeric column named, in column order.
zlevo::Expected<zlevo::CaseValues> FakeScan(const std::vector<int>& named) {
  zlevo::CaseValues values;
  values.cases = kCases;
  for (int column = 1; column <= kColumnCount; ++column) {
    if (column == 4) continue;  // text column
    bool isNamed = false;
    for (int c : named) isNamed = isNamed || c == column;
    if (!isNamed) continue;
    values.columns.push_back(column);
    values.values.emplace_back(std::begin(kValues[column]), std::end(kValues[column]));
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RunState state = MakeState();
  // The dialog drops the line end left by the question before it.
  std::istringstream in("\n" + std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out;

  const int result = Query(state, in, out, FakeScan);
  Check(result == 0 || result == kExitNoCasesSelected || result == kExitInputEnded);
  if (result != 0 || !state.qcall) return 0;

  // A selection keeps records, in their order.
  Check(state.nRec > 0 && state.nRec <= kCases);
  Check(state.inRecord.size() == static_cast<std::size_t>(state.nRec) + 1);
  Check(state.nVar >= 1 && state.nVar <= 2);
  std::int64_t previousSlot = 0;
  for (std::int64_t k = 1; k <= state.nRec; ++k) {
    std::int64_t slot = 0;
    for (int p = 1; p <= kCases; ++p) {
      if (kRecords[p - 1].caseNo == state.inRecord[k].caseNo) slot = p;
    }
    Check(slot > previousSlot);
    previousSlot = slot;
  }
  Check(state.minDate <= state.maxDate);
  return 0;
}
