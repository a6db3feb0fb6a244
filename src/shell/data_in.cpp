/*
 * Reads the run's input file into the run state. DataIn picks the reader from the kind
 * zlevo::FileKindOf gives the name; the Stata and csv readers first settle column roles through
 * ChooseColumnRoles. Each reader leaves either the file's readings or an error in one shared
 * Expected. A failure prints its message and yields an exit status, and a file with no records
 * still shows its summary before the run ends. On success the readings move into the record table
 * through TakeRecords, and the columns, roles, case days and date range are stored beside them.
 */
#include "shell/data_in.h"

#include <cstdint>
#include <iterator>
#include <utility>

#include "shell/choose_roles.h"
#include "shell/exit_status.h"
#include "shell/read_echo.h"

namespace {

using zlevo::Errc;
using zlevo::Expected;
using zlevo::FileKind;
using zlevo::FileReadings;

// A Stata file: its header, the roles of its columns, its records. Prints
// what went wrong and returns the status that ends the run, or 0.
int ReadStata(const RunState& state, ReadEcho& echo, std::istream& in, std::ostream& out,
              Expected<FileReadings>& read) {
  Expected<zlevo::StataFile> file = zlevo::OpenStataFile(state.inFileName, &echo);
  if (!file) {
    out << file.error().message << "\n";
    return kExitReadAbort;
  }
  zlevo::ColumnRoles roles;
  const auto rowNumbers = [&file](int column) { return zlevo::HoldsRowNumbers(*file, column); };
  if (const int status = ChooseColumnRoles(state, file->columns(), rowNumbers, true, in, out, roles)) {
    return status;
  }
  read = zlevo::ReadStataRecords(*file, roles, state.clockYear, &echo);
  // A file without records is not yet a failure here: the summary of what was read and skipped is
  // shown first, and the run ends just after it.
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

// The end of a text or csv file's reading: what failed, or the counts.
int TextReadDone(const std::string& fileName, ReadEcho& echo, std::ostream& out,
                 const Expected<FileReadings>& read) {
  if (!read) {
    switch (read.error().code) {
      case Errc::kOpenFailed:
        out << "\n\nFailed to open " << fileName << "\n\n\n";
        return kExitReadAbort;
      case Errc::kNoRecords:
        break;
      default:  // unreadable
        out << read.error().message << "\n";
        return kExitReadAbort;
    }
  }
  // Reached only with records or with kNoRecords, so the summary shows in both cases before the
  // latter ends the run.
  echo.Summary(fileName);
  if (!read) {
    out << read.error().message << "\n";
    return kExitReadAbort;
  }
  return 0;
}

// A csv file: its header row, the roles of its columns, its records. The
// case count is not asked for: without its column every record counts 1000.
int ReadCsv(const RunState& state, ReadEcho& echo, std::istream& in, std::ostream& out,
            Expected<FileReadings>& read) {
  out << "\n\n";
  Expected<zlevo::CsvFile> file = zlevo::OpenCsvFile(state.inFileName);
  // The open error converts to a failed reading and ends as a text file's does, so kOpenFailed
  // gives the message naming the file.
  if (!file) return TextReadDone(state.inFileName, echo, out, file.error());
  zlevo::ColumnRoles roles;
  const auto rowNumbers = [&file](int column) { return zlevo::HoldsRowNumbers(*file, column); };
  if (const int status =
          ChooseColumnRoles(state, file->columns(), rowNumbers, false, in, out, roles)) {
    return status;
  }
  read = zlevo::ReadCsvRecords(*file, roles, state.clockYear, &echo);
  return TextReadDone(state.inFileName, echo, out, read);
}

int ReadText(const RunState& state, ReadEcho& echo, std::ostream& out,
             Expected<FileReadings>& read) {
  out << "\n\n";
  read = zlevo::ReadTextFile(state.inFileName, state.clockYear, &echo);
  return TextReadDone(state.inFileName, echo, out, read);
}

}  // namespace

void TakeRecords(RunState& state, std::vector<inData>&& readings, int seriesCount) {
  // Entry 0 is an empty record, so the readings become entries 1..nRec; three readings give a
  // table of four entries and nRec 3.
  state.inRecord.assign(1, inData{});
  state.inRecord.insert(state.inRecord.end(), std::make_move_iterator(readings.begin()),
                        std::make_move_iterator(readings.end()));
  // Moving the elements leaves the vector's size as it was, so this still counts the records
  // taken.
  state.nRec = static_cast<std::int64_t>(readings.size());
  state.nVar = seriesCount;
}

int DataIn(RunState& state, const std::string& fileName, std::istream& in, std::ostream& out) {
  state.inFileName = fileName;
  const FileKind kind = zlevo::FileKindOf(fileName);
  state.fileType = kind == FileKind::kStata ? 1 : kind == FileKind::kCsv ? 2 : 0;
  // Refused before anything is read, since a text file has no columns for --columns to name.
  if (kind == FileKind::kText && state.script.columns) {
    out << "\n--columns names the columns of a csv or Stata file; " << fileName
        << " is a text file without columns (--columns is refused).\n";
    return kExitBadOption;
  }

  ReadEcho echo(out, kind, state.script.quiet);
  // Starts as an error; every reader path that returns 0 has stored records here, which the
  // dereference below relies on.
  Expected<FileReadings> read = zlevo::Error{};
  int status = 0;
  switch (kind) {
    case FileKind::kStata: status = ReadStata(state, echo, in, out, read); break;
    case FileKind::kCsv: status = ReadCsv(state, echo, in, out, read); break;
    case FileKind::kText: status = ReadText(state, echo, out, read); break;
  }
  if (status != 0) return status;

  echo.SkipWarning();
  // Checked after SkipWarning so that the skipped records are reported before the run is refused.
  if (state.script.strict && echo.skipped() > 0) {
    out << "--strict: " << echo.skipped() << " of " << echo.records()
        << " records could not be read; the reading fails.\n";
    return kExitReadAbort;
  }
  if (kind != FileKind::kStata) out << "DataIn Competed.\n";
  FileReadings& r = *read;
  if (kind != FileKind::kText) ShowColumnRoles(r.columns, r.roles, out);

  TakeRecords(state, std::move(r.readings), r.seriesCount);
  state.recordsInFile = r.recordsInFile;
  state.skipped = std::move(r.skipped);
  state.roles = r.roles;
  // A text file has no columns and no case days; entry 0 is never used.
  state.colLabel = r.columns.empty() ? std::vector<std::string>{""} : std::move(r.columns);
  state.sngDate = r.caseDays.empty() ? std::vector<float>{0.0f} : std::move(r.caseDays);
  state.minDate = r.earliest;
  state.maxDate = r.latest;
  return 0;
}
