// A csv file of arbitrary bytes through what a run does with it: the reading,
// the date range and the ordering as DataIn does them, the selection's second
// reading and the deciding of every case. The reader takes a file name, so
// each input goes to one temporary file of this process.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "input/csv_reader.h"
#include "input/ld_sort.h"
#include "shell/run_state.h"
#include "checks.h"

using fuzz::Check;
using fuzz::CheckOrder;
using fuzz::CheckSelection;

namespace {

// In $TMPDIR; tools/fuzz.sh points that at a folder it removes afterwards.
const std::string& TempPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("zlevo-fuzz-" + std::to_string(::getpid()) + ".csv"))
          .string();
  return path;
}

void Select(RunState& state) {
  const int count = state.nCol;
  state.condVar.assign(count + 1, 0);
  for (int c = 1; c <= count; ++c) state.condVar[c] = c;
  // The file that was read once reads again.
  Check(ScanCsvColumns(state, TempPath(), count) == 0);
  CheckSelection(state);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(TempPath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(file));
  }
  RunState state;
  state.clockYear = 2024;
  state.inFileName = TempPath();
  state.fileType = 2;
  std::ostringstream out;

  const int result = ReadCsv(state, TempPath(), out);
  Check(result == 0 || result == 99);
  if (result != 0) return 0;

  // Kept records in case order, each dated by its case.
  Check(state.N > 0);
  Check(state.inRecord.size() == static_cast<std::size_t>(state.N) + 1);
  for (std::int64_t j = 1; j <= state.N; ++j) {
    const inData& r = state.inRecord[j];
    Check(r.caseNo > (j > 1 ? state.inRecord[j - 1].caseNo : 0));
    Check(r.caseNo <= state.nRecords && r.caseNo < static_cast<std::int64_t>(state.sngDate.size()));
    Check(state.sngDate[r.caseNo] == static_cast<float>(MDY2serial(r.year, r.month, r.day)));
    Check(r.ncases != 0);
  }

  Check(state.minDate <= state.maxDate);
  Serial2MDY(state.minDate, state.minY, state.minper, state.minDay);
  Serial2MDY(state.maxDate, state.maxY, state.maxper, state.maxDay);
  LDSort(state);
  CheckOrder(state);

  Select(state);
  return 0;
}
