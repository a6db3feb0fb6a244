// A Stata file of arbitrary bytes through everything a run does with it:
// the header, the column question, the records, the selection scan reading
// the same bytes again, and the deciding of every case by a condition on
// two of its columns.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "checks.h"
#include "selection/query_dta.h"
#include "shell/column_roles_dialog.h"
#include "stata/dta_bytes.h"
#include "zlevo/read.h"

using fuzz::Check;

namespace {

const std::string kName = "fuzz.dta";

// Answers to the column question for the roles that no name gives: one
// column each, in the order label, date, value, case count.
constexpr const char* kAnswers = "1\n2\n3\n4\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const zlevo::Expected<zlevo::StataFile> file = zlevo::OpenStataBytes(bytes, kName);
  if (!file) {
    Check(file.error().code == zlevo::Errc::kReadFailed);
    return 0;
  }
  Check(file->columns().size() == static_cast<std::size_t>(file->header().K) + 1);

  zlevo::ColumnRoles roles = zlevo::FindColumnRoles(file->columns());
  std::istringstream in(kAnswers);
  std::ostringstream out;
  if (AskColumnRoles(file->columns(), roles, true, in, out)) return 0;

  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadStataRecords(*file, roles, 2024);
  if (!read) {
    const zlevo::Errc code = read.error().code;
    Check(code == zlevo::Errc::kNoRecords || code == zlevo::Errc::kReadFailed);
    return 0;
  }
  fuzz::CheckReadings(*read);
  fuzz::CheckCases(*read, zlevo::FileKind::kStata);
  Check(read->recordsInFile == file->header().N);

  // Bytes that were read once read again; the scan collects every numeric
  // column.
  std::vector<int> columns;
  for (std::size_t c = 1; c < file->columns().size(); ++c) columns.push_back(static_cast<int>(c));
  const zlevo::Expected<zlevo::CaseValues> values = QueryDtaBytes(DtaBytes(bytes), kName, columns);
  Check(values.ok());
  Check(values->cases == read->recordsInFile);
  fuzz::CheckSelection(*read, *values);
  return 0;
}
