/*
 * Reads csv text into readings. OpenCsvFile loads the whole file, refuses UTF-16 text, picks the
 * separator and keeps the header's lowered labels. ReadCsvRecords then walks the rows again from
 * the start with CsvRows, checks each record's label, date, value and count, and keeps or skips
 * it. Each record gets a case number from 1 and a slot in caseDays holding its serial day, which
 * stays 0 when the record is skipped. Finish orders the kept readings and fails when none were
 * kept.
 */
#include "input/csv_reader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "calendar/calendar.h"
#include "input/column_roles.h"
#include "input/csv_file.h"
#include "input/make_reading.h"
#include "input/number_text.h"
#include "input/text_encoding.h"
#include "input/whole_file.h"
#include "text/ascii.h"
#include "zlevo/read.h"

namespace {

// Month/day/year text longer than this is not a date (as in text files).
constexpr std::size_t kMaxDateChars = 23;

// The value as a 32-bit float, rounded once from the text as the text
// reader rounds it; a number beyond the float range is not read.
bool ParseValue(const std::string& t, float& value) {
  // IsNumberText comes first, so strtof sees only plain decimal text and never hex, inf, nan or a
  // number with trailing text.
  if (!IsNumberText(t)) return false;
  const float v = std::strtof(t.c_str(), nullptr);
  // On overflow strtof returns an infinity, which is what this catches.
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
  // Both bounds are open so the cast below stays defined: 1e19 fails here, while 2.9 passes and
  // truncates to 2.
  if (!(v > -kLimit && v < kLimit)) return false;
  count = static_cast<std::int64_t>(v);
  return true;
}

// A date as year-month-day (a time of day after it not counting) or as
// month/day/year text (two-digit years as in text files), naming a real day.
bool ParseDate(const std::string& t, int clockYear, int& year, int& month, int& day) {
  // Year-first text is exempt from the length cap, so 2020-03-01 12:00:00.000000 (26 characters)
  // is still read. Month/day/year text over the cap is refused before parsing.
  if (!IsYearFirst(t) && t.size() > kMaxDateChars) return false;
  // The day is checked against the month's length here, so 2021-02-29 is refused as not a date.
  return ReadDateText(t, clockYear, year, month, day) && day <= DaysInMonth(year, month);
}

// The column labels, lowered; a column without a name (the index column of
// pandas, the row names of R) is called column1, column2, ... by position.
std::vector<std::string> Labels(const std::vector<CsvField>& header) {
  // Entry 0 is a placeholder, so labels are indexed by column number from 1, as Cell and the roles
  // are.
  std::vector<std::string> labels{""};
  for (std::size_t i = 0; i < header.size(); ++i) {
    std::string label = Lowered(header[i].text);
    // Only spaces and tabs are trimmed. A blank or empty header cell becomes columnN by its
    // 1-based position: an empty third cell gives column3.
    const auto first = label.find_first_not_of(" \t");
    label = first == std::string::npos
                ? ""
                : label.substr(first, label.find_last_not_of(" \t") - first + 1);
    if (label.empty()) label = "column" + std::to_string(i + 1);
    labels.push_back(label);
  }
  return labels;
}

}  // namespace

char CsvSeparator(std::string_view fileName, std::string_view text) {
  // The name decides first, in any case (DATA.TSV too). Only then is the first line looked at, up
  // to its first CR or LF.
  if (Lowered(fileName).ends_with(".tsv")) return '\t';
  const std::string_view header = text.substr(0, text.find_first_of("\r\n"));
  if (header.find('\t') != std::string_view::npos) return '\t';
  // A first line with both semicolons and commas stays comma-separated: a;b,c gives a comma.
  if (header.find(';') != std::string_view::npos && header.find(',') == std::string_view::npos) {
    return ';';
  }
  return ',';
}

// Only a byte-order mark at the very start is skipped, and end_ comes from the full text, so both
// pointers lie in one buffer. The walker keeps no copy, so the text must outlive it.
CsvRows::CsvRows(std::string_view text, char separator)
    : p_(WithoutUtf8Bom(text).data()), end_(text.data() + text.size()), separator_(separator) {}

// With a tab separator a tab is never a blank, so empty tab-separated fields are not eaten by
// trimming.
bool CsvRows::IsBlank(char c) const { return (c == ' ' || c == '\t') && c != separator_; }

bool CsvRows::Next(std::vector<CsvField>& row) {
  row.clear();
  // Empty lines are no rows.
  while (p_ != end_ && (*p_ == '\n' || *p_ == '\r')) ++p_;
  if (p_ == end_) return false;
  for (;;) {
    CsvField field;
    // start is kept so that an unquoted field can be rescanned from its first byte and trimmed at
    // both ends.
    const char* start = p_;
    while (p_ != end_ && IsBlank(*p_)) ++p_;
    // Only a quote after the leading blanks opens a quoted field; a quote later in a field is
    // ordinary text.
    if (p_ != end_ && *p_ == '"') {
      field.quoted = true;
      ++p_;
      // Inside quotes, separators and line ends are text; an unclosed quote runs to the end of the
      // text.
      while (p_ != end_) {
        if (*p_ == '"') {
          // A doubled quote is one quote character: "a""b" reads as a"b.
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
      // Anything between the closing quote and the next separator is kept.
      while (p_ != end_ && *p_ != separator_ && *p_ != '\n' && *p_ != '\r') {
        // Blanks here are dropped, so "ab" c gives the field abc.
        if (!IsBlank(*p_)) field.text += *p_;
        ++p_;
      }
    } else {
      p_ = start;
      while (p_ != end_ && *p_ != separator_ && *p_ != '\n' && *p_ != '\r') ++p_;
      std::string_view text(start, static_cast<std::size_t>(p_ - start));
      while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
      while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
      field.text.assign(text);
    }
    row.push_back(std::move(field));
    // Text that ends without a line end still closes its last row.
    if (p_ == end_) return true;
    // After a separator another field always follows, so a,b, gives a row whose third field is
    // empty.
    if (*p_ == separator_) {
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
  // Empty text is missing whether quoted or not. NA, NaN and nan count only when unquoted, so a
  // quoted "NA" is a label.
  if (field.text.empty()) return true;
  if (field.quoted) return false;
  return field.text == "NA" || field.text == "NaN" || field.text == "nan";
}

const CsvField& Cell(const std::vector<CsvField>& row, int column) {
  // One shared empty field is returned for a short row or for column 0, so a role with no column
  // reads as missing.
  static const CsvField kEmpty;
  return column >= 1 && static_cast<std::size_t>(column) <= row.size() ? row[column - 1] : kEmpty;
}

namespace zlevo {

CsvFile::CsvFile(std::shared_ptr<const Contents> contents) : contents_(std::move(contents)) {}
const std::string& CsvFile::fileName() const { return contents_->fileName; }
const std::vector<std::string>& CsvFile::columns() const { return contents_->columns; }

Expected<CsvFile> OpenCsvFile(const std::string& fileName) {
  Expected<std::string> content = ReadWholeFile(fileName);
  if (!content) return content.error();
  // UTF-16 text is refused before anything is parsed.
  if (Error utf16 = Utf16Fault(*content, fileName)) return utf16;

  auto contents = std::make_shared<CsvFile::Contents>();
  contents->fileName = fileName;
  // The separator is chosen while content still holds the text; the next line moves it away.
  contents->separator = CsvSeparator(fileName, WithoutUtf8Bom(*content));
  contents->text = std::move(*content);
  // rows walks the text now held in contents, not the moved-from content.
  CsvRows rows(contents->text, contents->separator);
  std::vector<CsvField> header;
  // Text holding nothing, or only line ends, has no header row and fails here as empty.
  if (!rows.Next(header)) {
    return Error(Errc::kReadFailed,
                 "No record could be read from file: " + fileName + " (it is empty)");
  }
  contents->columns = Labels(header);
  return CsvFile(std::move(contents));
}

Expected<FileReadings> ReadCsvRecords(const CsvFile& file, const ColumnRoles& roles, int clockYear,
                                      ReadListener* listener) {
  const CsvFile::Contents& c = file.contents();
  // Roles are checked against this file before any row is walked, so a missing column fails the
  // whole read.
  if (Error missing = MissingRole(roles, c.fileName)) return missing;
  CsvRows rows(c.text, c.separator);
  std::vector<CsvField> row;
  // Every read starts from the top of the kept text, so the header is passed over again.
  rows.Next(row);  // the header

  FileReadings read;
  read.columns = c.columns;
  read.roles = roles;
  DayRange days;
  auto skip = [&](std::int64_t caseNo, Field field, const std::string& text, SkipReason reason) {
    Skip(read, listener, SkippedRecord{caseNo, field, text, reason});
  };
  std::int64_t caseNo = 0;
  // Slot 0 is a placeholder, so caseDays is indexed by case number from 1.
  read.caseDays.assign(1, 0.0f);
  while (rows.Next(row)) {
    ++caseNo;
    // Every record gets a slot, whether kept or skipped; a skipped record's slot keeps the 0.
    read.caseDays.push_back(0.0f);
    const CsvField& label = Cell(row, roles.label);
    const CsvField& date = Cell(row, roles.date);
    const CsvField& valueCell = Cell(row, roles.value);
    const CsvField& countCell = Cell(row, roles.count);

    int year = 0, month = 0, day = 0;
    float value = 0.0f;
    // 1000 is the count when none is given, and MakeReading turns a read count of 0 into 1000 as
    // well.
    std::int64_t count = 1000;
    const bool countMissing = roles.count == 0 || IsMissing(countCell);
    // Label, date, year, value and count are checked in that order, and only the first failure is
    // noted. A record with both a bad date and a bad value is skipped for its date.
    if (IsMissing(label)) {
      skip(caseNo, Field::kLabel, label.text, SkipReason::kMissing);
    } else if (!ParseDate(date.text, clockYear, year, month, day)) {
      skip(caseNo, Field::kDate, date.text, SkipReason::kNotADate);
    } else if (year < kFirstReadableYear || year > kLastReadableYear) {
      skip(caseNo, Field::kDate, date.text, SkipReason::kYearOutOfRange);
    } else if (IsMissing(valueCell) || !ParseValue(valueCell.text, value)) {
      skip(caseNo, Field::kValue, valueCell.text, SkipReason::kNotANumber);
    } else if (!countMissing && !ParseCount(countCell.text, count)) {
      skip(caseNo, Field::kCount, countCell.text, SkipReason::kNotANumber);
    } else {
      read.readings.push_back(MakeReading(label.text, value, count, year, month, day, caseNo));
      const std::int64_t serial = MDY2serial(year, month, day);
      // The slot pushed above for this case number already exists, so it is filled in place.
      read.caseDays[static_cast<std::size_t>(caseNo)] = static_cast<float>(serial);
      days.Add(serial);
      // The listener sees the count as the file wrote it, or 1000 when there was none.
      TellKept(listener, caseNo, read.readings.back(), date.text,
               countMissing ? std::string_view("1000") : std::string_view(countCell.text));
    }
  }
  // Counts every row after the header, kept or skipped.
  read.recordsInFile = caseNo;
  return Finish(std::move(read), days, c.fileName);
}

Expected<FileReadings> ReadCsvFile(const std::string& fileName, int clockYear,
                                   ReadListener* listener) {
  Expected<CsvFile> file = OpenCsvFile(fileName);
  if (!file) return file.error();
  // Here the roles come from the column labels alone.
  return ReadCsvRecords(*file, FindColumnRoles(file->columns()), clockYear, listener);
}

}  // namespace zlevo
