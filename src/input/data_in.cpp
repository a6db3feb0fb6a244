#include "input/data_in.h"

#include <cctype>

#include "calendar/calendar.h"
#include "input/csv_reader.h"
#include "input/ld_sort.h"
#include "input/text_reader.h"
#include "shell/exit_status.h"
#include "stata/read_dta.h"

namespace {

// The text after the last ".", in lower case (a name given on the command
// line is not folded); the whole name when it has none.
std::string LastExtension(const std::string& name) {
  std::size_t dot = name.rfind('.');
  std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

}  // namespace

int DataIn(RunState& state, const std::string& fileName, std::istream& in, std::ostream& out) {
  state.inFileName = fileName;
  const std::string ext = LastExtension(fileName);
  state.fileType = ext == "dta" ? 1 : ext == "csv" ? 2 : 0;

  if (state.fileType == 1) {
    const std::int64_t firstN = state.N;
    state.progAbort = ReadDta(state, in, out);
    // Standard input ended during the column dialog: the run ends as at any
    // other unanswered question, not as a read failure.
    if (state.progAbort == 1) return kExitInputEnded;
    if (state.progAbort != 0) return kExitReadAbort;
    if (state.N == firstN) {
      out << "\nNo record could be read from file: " << fileName << '\n';
      return kExitReadAbort;
    }
  } else if (state.fileType == 2) {
    if (ReadCsv(state, fileName, out) != 0) return kExitReadAbort;
  } else if (ReadText(state, fileName, out) != 0) {
    return kExitReadAbort;
  }

  Serial2MDY(state.minDate, state.minY, state.minper, state.minDay);
  Serial2MDY(state.maxDate, state.maxY, state.maxper, state.maxDay);
  LDSort(state);
  return 0;
}
