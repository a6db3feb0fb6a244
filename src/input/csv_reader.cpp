#include "input/csv_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <utility>

#include "calendar/calendar.h"
#include "input/number_text.h"
#include "input/record_table.h"

namespace {

// Month/day/year text longer than this is not a date (as in text files).
constexpr std::size_t kMaxDateChars = 23;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The value as a 32-bit float, rounded once from the text as the text
// reader rounds it; a number beyond the float range is not read.
bool ParseValue(const std::string& t, float& value) {
  if (!IsNumberText(t)) return false;
  const float v = std::strtof(t.c_str(), nullptr);
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

// A case count: a number, truncated toward zero as a Stata float count is
// (pandas writes a count column that has gaps as 1466.0).
bool ParseCount(const std::string& t, std::int64_t& count) {
  if (!IsNumberText(t)) return false;
  const double v = std::strtod(t.c_str(), nullptr);
  // 2^63 as a double: the first value beyond the 64-bit range.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(v > -kLimit && v < kLimit)) return false;
  count = static_cast<std::int64_t>(v);
  return true;
}

// Fixed-width digits of `t` from `at`: at least `least`, at most `most`.
bool Digits(std::string_view t, std::size_t& at, std::size_t least, std::size_t most, int& value) {
  std::size_t n = 0;
  value = 0;
  while (at < t.size() && n < most && IsDigit(t[at])) {
    value = value * 10 + (t[at] - '0');
    ++at, ++n;
  }
  return n >= least;
}

// yyyy-mm-dd, possibly followed by a time of day (pandas and R write
// date-times as 1990-03-15 12:00:00), which does not count.
bool ParseIsoDate(std::string_view t, int& year, int& month, int& day) {
  std::size_t at = 0;
  if (!Digits(t, at, 4, 4, year) || at >= t.size() || t[at++] != '-') return false;
  if (!Digits(t, at, 1, 2, month) || at >= t.size() || t[at++] != '-') return false;
  if (!Digits(t, at, 1, 2, day)) return false;
  return at == t.size() || t[at] == 'T' || t[at] == ' ';
}

// A date as yyyy-mm-dd or as month/day/year text (two-digit years as in
// text files), naming a real day.
bool ParseDate(const std::string& t, int clockYear, int& year, int& month, int& day) {
  if (!ParseIsoDate(t, year, month, day)) {
    if (t.size() > kMaxDateChars || string2MDY(t, year, month, day, clockYear) != 3) return false;
  }
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

bool ReadWholeFile(const std::string& fileName, std::string& content) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file.is_open()) return false;
  content.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

// The column labels, lowered; a column without a name (the index column of
// pandas, the row names of R) is called column1, column2, ... by position.
std::vector<std::string> Labels(const std::vector<CsvField>& header) {
  std::vector<std::string> labels{""};
  for (std::size_t i = 0; i < header.size(); ++i) {
    std::string label = Lower(header[i].text);
    const auto first = label.find_first_not_of(" \t");
    label = first == std::string::npos
                ? ""
                : label.substr(first, label.find_last_not_of(" \t") - first + 1);
    if (label.empty()) label = "column" + std::to_string(i + 1);
    labels.push_back(label);
  }
  return labels;
}

struct Roles {
  int label = 0, date = 0, value = 0, count = 0;
};

// The last column of each name wins, as in a Stata file.
Roles FindRoles(const std::vector<std::string>& labels) {
  Roles roles;
  for (std::size_t i = 1; i < labels.size(); ++i) {
    const std::string& l = labels[i];
    const int c = static_cast<int>(i);
    if (l == "variable" || l == "varname") roles.label = c;
    if (l == "date") roles.date = c;
    if (l == "value" || l == "index" || l == "dlpct" || l == "pctleft") roles.value = c;
    if (l == "n" || l == "ncases") roles.count = c;
  }
  return roles;
}

const CsvField& Cell(const std::vector<CsvField>& row, int column) {
  static const CsvField kEmpty;
  return column >= 1 && static_cast<std::size_t>(column) <= row.size() ? row[column - 1] : kEmpty;
}

void Skip(std::ostream& out, std::int64_t caseNo, const char* what, const std::string& text,
          const char* problem) {
  out << "\nSkipped record " << caseNo << ": " << what << " \"" << text << "\" " << problem;
}

}  // namespace

CsvRows::CsvRows(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {
  if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") p_ += 3;
}

bool CsvRows::Next(std::vector<CsvField>& row) {
  row.clear();
  // Empty lines are no rows.
  while (p_ != end_ && (*p_ == '\n' || *p_ == '\r')) ++p_;
  if (p_ == end_) return false;
  for (;;) {
    CsvField field;
    const char* start = p_;
    while (p_ != end_ && IsBlank(*p_)) ++p_;
    if (p_ != end_ && *p_ == '"') {
      field.quoted = true;
      ++p_;
      while (p_ != end_) {
        if (*p_ == '"') {
          if (p_ + 1 != end_ && p_[1] == '"') {
            field.text += '"';
            p_ += 2;
            continue;
          }
          ++p_;
          break;
        }
        field.text += *p_++;
      }
      // Anything between the closing quote and the next comma is kept.
      while (p_ != end_ && *p_ != ',' && *p_ != '\n' && *p_ != '\r') {
        if (!IsBlank(*p_)) field.text += *p_;
        ++p_;
      }
    } else {
      p_ = start;
      while (p_ != end_ && *p_ != ',' && *p_ != '\n' && *p_ != '\r') ++p_;
      std::string_view text(start, static_cast<std::size_t>(p_ - start));
      while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
      while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
      field.text.assign(text);
    }
    row.push_back(std::move(field));
    if (p_ == end_) return true;
    if (*p_ == ',') {
      ++p_;
      continue;
    }
    // The row's line end: CR LF, LF or CR.
    if (*p_ == '\r' && p_ + 1 != end_ && p_[1] == '\n') ++p_;
    ++p_;
    return true;
  }
}

bool IsMissing(const CsvField& field) {
  if (field.text.empty()) return true;
  if (field.quoted) return false;
  return field.text == "NA" || field.text == "NaN" || field.text == "nan";
}

int ReadCsv(RunState& state, const std::string& fileName, std::ostream& out) {
  std::string content;
  out << "\n\n";
  if (!ReadWholeFile(fileName, content)) {
    out << "\n\nFailed to open " << fileName << "\n\n\n";
    return 99;
  }

  CsvRows rows(content);
  std::vector<CsvField> row;
  if (!rows.Next(row)) {
    out << "No record could be read from file: " << fileName << " (it is empty)\n";
    return 99;
  }
  state.colLabel = Labels(row);
  state.nCol = static_cast<int>(state.colLabel.size()) - 1;
  const Roles roles = FindRoles(state.colLabel);
  const struct {
    int column;
    const char* role;
  } required[] = {{roles.label, "the series label (variable or varname)"},
                  {roles.date, "the date (date)"},
                  {roles.value, "the value (value, index, dlpct or pctleft)"}};
  for (const auto& r : required) {
    if (r.column == 0) {
      out << "No column of " << fileName << " is named for " << r.role << "\n";
      return 99;
    }
  }

  const std::int64_t firstN = state.N;
  std::int64_t caseNo = 0;
  std::int64_t skipped = 0;
  state.sngDate.assign(1, 0.0f);
  while (rows.Next(row)) {
    ++caseNo;
    state.sngDate.push_back(0.0f);
    const CsvField& label = Cell(row, roles.label);
    const CsvField& date = Cell(row, roles.date);
    const CsvField& valueCell = Cell(row, roles.value);
    const CsvField& countCell = Cell(row, roles.count);

    int year = 0, month = 0, day = 0;
    float value = 0.0f;
    std::int64_t count = 1000;
    const bool countMissing = roles.count == 0 || IsMissing(countCell);
    if (IsMissing(label)) {
      Skip(out, caseNo, "series label", label.text, "is missing");
    } else if (!ParseDate(date.text, state.clockYear, year, month, day)) {
      Skip(out, caseNo, "date", date.text, "is not month/day/year or yyyy-mm-dd");
    } else if (year < kFirstReadableYear || year > kLastReadableYear) {
      Skip(out, caseNo, "date", date.text, "has a year outside 1000 to 9999");
    } else if (IsMissing(valueCell) || !ParseValue(valueCell.text, value)) {
      Skip(out, caseNo, "value", valueCell.text, "is not a number");
    } else if (!countMissing && !ParseCount(countCell.text, count)) {
      Skip(out, caseNo, "case count", countCell.text, "is not a number");
    } else {
      AppendRecord(state, label.text, value, count, year, month, day, caseNo);

      if (!state.script.quiet) {
        out << '\n' << label.text << ' ' << date.text << ' ' << value << ' ';
        if (countMissing) {
          out << 1000;
        } else {
          out << countCell.text;
        }
      }

      const std::int64_t serial = MDY2serial(year, month, day);
      state.sngDate[static_cast<std::size_t>(caseNo)] = static_cast<float>(serial);
      if (serial < state.minDate) state.minDate = serial;
      if (serial > state.maxDate) state.maxDate = serial;
      continue;
    }
    ++skipped;
  }
  state.nRecords = caseNo;

  out << '\n' << state.N << " cases read from file: " << fileName << '\n';
  if (skipped > 0) {
    out << skipped << (skipped == 1 ? " record" : " records")
        << " skipped (see the warnings above)\n";
  }
  if (state.N == firstN) {
    out << "No record could be read from file: " << fileName << '\n';
    return 99;
  }
  out << "DataIn Competed.\n";
  return 0;
}

int ScanCsvColumns(RunState& state, const std::string& fileName, int count) {
  std::string content;
  if (!ReadWholeFile(fileName, content)) return 99;

  // One row of qHold per distinct column that a comparison names.
  std::vector<int> columns;
  for (int c = 1; c <= count && c < static_cast<int>(state.condVar.size()); ++c) {
    if (state.condVar[c] > 0) columns.push_back(state.condVar[c]);
  }
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  state.qRow.assign(static_cast<std::size_t>(state.nCol) + 1, 0);
  state.qHold.assign(columns.size() + 1, {});
  for (std::size_t r = 0; r < columns.size(); ++r) {
    if (columns[r] < static_cast<int>(state.qRow.size()))
      state.qRow[columns[r]] = static_cast<int>(r + 1);
    state.qHold[r + 1].push_back(0.0f);
  }

  CsvRows rows(content);
  std::vector<CsvField> row;
  if (!rows.Next(row)) return 99;  // not even the header is left
  std::int64_t cases = 0;
  while (rows.Next(row)) {
    ++cases;
    for (std::size_t r = 0; r < columns.size(); ++r) {
      const CsvField& cell = Cell(row, columns[r]);
      // As the condition's own number: the nearest double, narrowed.
      float x = std::numeric_limits<float>::quiet_NaN();
      if (!IsMissing(cell) && IsNumberText(cell.text)) {
        x = static_cast<float>(std::strtod(cell.text.c_str(), nullptr));
      }
      state.qHold[r + 1].push_back(x);
    }
  }
  state.nRecords = cases;
  return 0;
}
