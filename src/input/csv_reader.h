// The rows and fields of csv text, as spreadsheet programs, pandas (to_csv)
// and R (write.csv) write them, with commas, tabs or semicolons between the
// fields; the reader itself is zlevo::OpenCsvFile and zlevo::ReadCsvRecords.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// One field of a row: its text without quotes ("" inside quotes read as ")
// and whether it was quoted. An unquoted field loses its blanks at both ends.
struct CsvField {
  std::string text;
  bool quoted = false;
};

// The separator of a csv file's fields: a tab for a file named .tsv or
// whose first line (`text` starts with it) holds a tab, a semicolon for a
// first line with semicolons and no comma (as spreadsheets of many locales
// export), else a comma.
char CsvSeparator(std::string_view fileName, std::string_view text);

// Walks the rows of csv text. Fields are separated by `separator` and rows
// by LF, CR LF or CR; a quoted field may hold separators, quotes written ""
// and line ends. Empty lines are no rows. A UTF-8 byte-order mark is skipped.
class CsvRows {
 public:
  explicit CsvRows(std::string_view text, char separator = ',');
  // The next row, or false at the end of the text.
  bool Next(std::vector<CsvField>& row);

 private:
  // A blank or tab around a field that is not itself the separator.
  bool IsBlank(char c) const;

  const char* p_;
  const char* end_;
  char separator_;
};

// A cell that holds no value: empty, or an unquoted NA or NaN (as R and
// pandas write missing values).
bool IsMissing(const CsvField& field);

// Field `column` (from 1) of the row; an empty field where the row is short.
const CsvField& Cell(const std::vector<CsvField>& row, int column);
