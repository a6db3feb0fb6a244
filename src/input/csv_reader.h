// The rows and fields of csv text, as spreadsheet programs, pandas (to_csv)
// and R (write.csv) write them; the reader itself is zlevo::ReadCsvFile.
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

// Walks the rows of csv text. Fields are separated by commas and rows by LF,
// CR LF or CR; a quoted field may hold commas, quotes written "" and line
// ends. Empty lines are no rows. A UTF-8 byte-order mark is skipped.
class CsvRows {
 public:
  explicit CsvRows(std::string_view text);
  // The next row, or false at the end of the text.
  bool Next(std::vector<CsvField>& row);

 private:
  const char* p_;
  const char* end_;
};

// A cell that holds no value: empty, or an unquoted NA or NaN (as R and
// pandas write missing values).
bool IsMissing(const CsvField& field);

// Field `column` (from 1) of the row; an empty field where the row is short.
const CsvField& Cell(const std::vector<CsvField>& row, int column);
