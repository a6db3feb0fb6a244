// A csv file of arbitrary bytes through what a run does with it: the
// header and its columns (separated by commas, tabs or semicolons as the
// first line says), the reading, the selection's second reading and the
// deciding of every case.
// The reader takes a file name, so each input goes to one temporary file of
// this process.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checks.h"
#include "zlevo/read.h"
#include "zlevo/select.h"

using fuzz::Check;

namespace {

// In $TMPDIR; tools/fuzz.sh points that at a folder it removes afterwards.
const std::string& TempPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("zlevo-fuzz-" + std::to_string(::getpid()) + ".csv"))
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream file(TempPath(), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Check(static_cast<bool>(file));
  }
  // The header alone, and whether each column counts the rows.
  const zlevo::Expected<zlevo::CsvFile> file = zlevo::OpenCsvFile(TempPath());
  if (file) {
    for (std::size_t c = 0; c <= file->columns().size(); ++c) {
      zlevo::HoldsRowNumbers(*file, static_cast<int>(c));
    }
  }
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadCsvFile(TempPath(), 2024);
  Check(file.ok() || !read.ok());
  if (!read) {
    const zlevo::Errc code = read.error().code;
    Check(code == zlevo::Errc::kNoRecords || code == zlevo::Errc::kMissingColumn ||
          code == zlevo::Errc::kReadFailed);
    return 0;
  }
  fuzz::CheckReadings(*read);
  fuzz::CheckCounts(*read);
  fuzz::CheckCases(*read, zlevo::FileKind::kCsv);
  Check(read->caseDays.size() == static_cast<std::size_t>(read->recordsInFile) + 1);

  // The file that was read once reads again, every column.
  std::vector<int> columns;
  for (std::size_t c = 1; c < read->columns.size(); ++c) columns.push_back(static_cast<int>(c));
  const zlevo::Expected<zlevo::CaseValues> values =
      zlevo::ReadCaseValues(TempPath(), zlevo::FileKind::kCsv, columns);
  Check(values.ok());
  Check(values->cases == read->recordsInFile);
  fuzz::CheckSelection(*read, *values);
  return 0;
}
