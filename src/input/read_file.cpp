/*
 * Routes a file by its extension. Text and csv files go to their own readers. A Stata file is
 * opened first so its column labels can choose the roles, which are checked before any record is
 * read.
 */
#include "input/column_roles.h"
#include "zlevo/read.h"

namespace zlevo {

Expected<FileReadings> ReadFile(const std::string& fileName, int clockYear,
                                ReadListener* listener) {
  switch (FileKindOf(fileName)) {
    case FileKind::kText:
      return ReadTextFile(fileName, clockYear, listener);
    case FileKind::kCsv:
      return ReadCsvFile(fileName, clockYear, listener);
    case FileKind::kStata:
      break;
  }
  Expected<StataFile> file = OpenStataFile(fileName, listener);
  if (!file) return file.error();
  const ColumnRoles roles = FindColumnRoles(file->columns());
  if (Error missing = MissingRole(roles, fileName)) return missing;
  return ReadStataRecords(*file, roles, clockYear, listener);
}

}  // namespace zlevo
