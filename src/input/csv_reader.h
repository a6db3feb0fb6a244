// The csv reader: comma-separated values with a header row, as spreadsheet
// programs, pandas (to_csv) and R (write.csv) write them. Columns take their
// roles by name, as the columns of a Stata file do.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/run_state.h"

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

// Reads the file's rows as records: the series label from the column named
// "variable" or "varname", the date from "date" (month/day/year or
// yyyy-mm-dd), the value from "value", "index", "dlpct" or "pctleft", the
// case count from "n" or "ncases" (names in any letter case; the last
// column of a name wins). A missing count, or no count column, counts as
// 1000, as does 0. Rows whose label, date or value cannot be read are
// skipped with a warning each and counted. Echoes every record unless
// state.script.quiet. Keeps the columns' (lowered) names in colLabel and
// nCol for the case selection, each row's serial day in sngDate (by case:
// the rows are the cases, numbered from 1), and widens minDate/maxDate.
// Returns 0, or 99 when the file cannot be opened, lacks a column for the
// label, the date or the value, or yields no record.
int ReadCsv(RunState& state, const std::string& fileName, std::ostream& out);

// The case selection's second reading of a csv file: fills a row of qHold
// for every column named by condVar[1..count] (in column order; qRow tells
// which), with the column's value in every case; a cell that holds no number
// is NaN, so only "<>" holds for it. Sets nRecords to the number of cases.
// Returns 0, or 99 when the file cannot be read again.
int ScanCsvColumns(RunState& state, const std::string& fileName, int count);
