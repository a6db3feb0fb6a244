#include "shell/data_in.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "shell/column_roles_dialog.h"
#include "shell/exit_status.h"
#include "shell/read_echo.h"

namespace {

using zlevo::Errc;
using zlevo::Expected;
using zlevo::FileKind;
using zlevo::FileReadings;

// A Stata file: its header, the question for the columns no name gave a
// role, its records. Prints what went wrong and returns the status that ends
// the run, or 0.
int ReadStata(const std::string& fileName, int clockYear, ReadEcho& echo, std::istream& in,
              std::ostream& out, Expected<FileReadings>& read) {
  Expected<zlevo::StataFile> file = zlevo::OpenStataFile(fileName, &echo);
  if (!file) {
    if (file.error().code == Errc::kOpenFailed) {
      out << "Unable to open file";
    } else {
      out << file.error().message << "\n";
    }
    return kExitReadAbort;
  }
  zlevo::ColumnRoles roles = zlevo::FindColumnRoles(file->columns());
  if (const zlevo::Error asked = AskColumnRoles(file->columns(), roles, in, out)) {
    if (asked.code == Errc::kInputEnded) {
      // The run ends here; nothing more is said about it.
      out << "\nInput ended while waiting for an answer.\n";
      return kExitInputEnded;
    }
    out << "\nReading " << fileName << " cancelled.\n";
    return kExitReadAbort;
  }
  read = zlevo::ReadStataRecords(*file, roles, clockYear, &echo);
  if (!read && read.error().code != Errc::kNoRecords) {
    out << read.error().message << "\n";
    return kExitReadAbort;
  }
  echo.StataSummary();
  if (!read) {
    out << "\n" << read.error().message << "\n";
    return kExitReadAbort;
  }
  return 0;
}

// A text or csv file.
int ReadText(const std::string& fileName, FileKind kind, int clockYear, ReadEcho& echo,
             std::ostream& out, Expected<FileReadings>& read) {
  out << "\n\n";
  read = kind == FileKind::kCsv ? zlevo::ReadCsvFile(fileName, clockYear, &echo)
                                : zlevo::ReadTextFile(fileName, clockYear, &echo);
  if (!read) {
    switch (read.error().code) {
      case Errc::kOpenFailed:
        out << "\n\nFailed to open " << fileName << "\n\n\n";
        return kExitReadAbort;
      case Errc::kNoRecords:
        break;
      default:  // unreadable, or a role without a column
        out << read.error().message << "\n";
        return kExitReadAbort;
    }
  }
  echo.Summary(fileName);
  if (!read) {
    out << read.error().message << "\n";
    return kExitReadAbort;
  }
  out << "DataIn Competed.\n";
  return 0;
}

}  // namespace

void TakeRecords(RunState& state, std::vector<inData>&& readings, int seriesCount) {
  state.inRecord.assign(1, inData{});
  state.inRecord.insert(state.inRecord.end(), std::make_move_iterator(readings.begin()),
                        std::make_move_iterator(readings.end()));
  state.nRec = static_cast<std::int64_t>(readings.size());
  state.nVar = seriesCount;
}

int DataIn(RunState& state, const std::string& fileName, std::istream& in, std::ostream& out) {
  state.inFileName = fileName;
  const FileKind kind = zlevo::FileKindOf(fileName);
  state.fileType = kind == FileKind::kStata ? 1 : kind == FileKind::kCsv ? 2 : 0;

  ReadEcho echo(out, kind, state.script.quiet);
  Expected<FileReadings> read = zlevo::Error{};
  const int status = kind == FileKind::kStata
                         ? ReadStata(fileName, state.clockYear, echo, in, out, read)
                         : ReadText(fileName, kind, state.clockYear, echo, out, read);
  if (status != 0) return status;

  FileReadings& r = *read;
  TakeRecords(state, std::move(r.readings), r.seriesCount);
  state.recordsInFile = r.recordsInFile;
  state.skipped = std::move(r.skipped);
  state.roles = r.roles;
  // A text file has no columns and no case days; entry 0 is never used.
  state.colLabel = r.columns.empty() ? std::vector<std::string>{""} : std::move(r.columns);
  state.sngDate = r.caseDays.empty() ? std::vector<float>{0.0f} : std::move(r.caseDays);
  // The range of the data, widened to the values the dialog has always
  // started from (so data wholly beyond them is offered from them).
  const bool stata = kind == FileKind::kStata;
  state.minDate = std::min<std::int64_t>(stata ? 50000 : 100000, r.earliest);
  state.maxDate = std::max<std::int64_t>(stata ? -10000 : -100000, r.latest);
  return 0;
}
