// Reading an input file into readings: whitespace text, csv and Stata files.
// The readers return what they read as values, with everything a caller
// needs to tell what happened (the records left out and why, the file's
// columns, what a Stata header says); a caller that wants it in read order,
// to show each record as it comes, passes a listener. Nothing is printed
// and nothing is asked: failures come back as Error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "zlevo/error.h"
#include "zlevo/reading.h"

namespace zlevo {

enum class FileKind { kText, kStata, kCsv };

// By the text after the name's last ".", in any letter case: "dta" a Stata
// file, "csv" or "tsv" a csv file, anything else (no "." included) a text
// file.
FileKind FileKindOf(std::string_view fileName);

// ---- What the readers report -------------------------------------------------

// The part of a record that kept it out.
enum class Field { kRecord, kLabel, kDate, kValue, kCount };

enum class SkipReason {
  kCutShort,               // the file ends inside the record (text files)
  kMissing,                // the cell is empty or NA (csv), or a missing value (Stata)
  kTooLong,                // a date of more than 23 characters (text files)
  kNotADate,               // not month/day/year (csv files: nor yyyy-mm-dd)
  kYearOutOfRange,         // a year outside 1000 to 9999
  kNotANumber,             // a value or case count that is no number
  kBeyondSinglePrecision,  // a value beyond the range of a float
  kNotAWholeNumber,        // a case count that is no whole number (text files)
};

struct SkippedRecord {
  std::int64_t recordNo = 0;  // among the file's records (csv and Stata: the case), from 1
  Field field = Field::kRecord;
  std::string text;    // the field as the file writes it (text and csv files)
  SkipReason reason = SkipReason::kNotADate;
  int fieldsRead = 0;  // kCutShort: how many of the record's four fields the file still holds
};

// The column of a csv or Stata file that gives each part of a reading,
// numbered from 1; 0 (or any number outside the columns) is none.
struct ColumnRoles {
  int label = 0;
  int date = 0;
  int value = 0;
  int count = 0;
};

// Roles by the columns' names (in small letters, entry 0 unused): "variable"
// or "varname" the label, "date", "value", "index", "dlpct" or "pctleft" the
// value, "n" or "ncases" the case count; the last column of a role's names
// wins. A role that no name matches gets 0.
ColumnRoles FindColumnRoles(const std::vector<std::string>& columns);

// What the header of a Stata file says, as far as it could be read.
struct StataHeader {
  // The parts of the header in the order they were read. A file read whole
  // has them all; one that fails stops after the last part read.
  enum class Part {
    kFileSize,
    kRelease,
    kBanner,       // the header proper begins (the release is one that is read)
    kCounts,       // binary-header layout: K and N
    kReleaseText,  // tagged layout: the release as written
    kByteOrder,
    kColumnCount,
    kRecordCount,
    kLabel,        // the data label, read and passed over
    kTimestamp,
    kMap,
    kTypes,        // the type codes (tagged layout: those read before a failure)
    kTypesEnd,     // tagged layout: every type code read
    kNames,
    kSkipped,      // the parts between the names and the data passed over
    kHeaderSize,   // binary-header layout: where the data start
  };
  std::vector<Part> parts;
  std::int64_t fileSize = 0;
  int release = 0;
  bool tagged = false;            // the layout of releases 117 and later
  std::string releaseText;        // tagged: the release as written
  std::string byteOrder;          // tagged: LSF or MSF
  std::int64_t K = 0;             // columns
  std::int64_t N = 0;             // records
  std::string timestamp;          // tagged: as stored (release 117: its length byte first)
  std::vector<int> typeCodes;     // 251 to 255 numbers, 32768 long text, else a text width
  std::vector<std::string> names; // the columns' names as written
  std::int64_t headerSize = 0;    // binary-header layout: the offset of the first record
};

// What a reader returns.
struct FileReadings {
  // Ordered by series (in the order their labels first appear) and date.
  std::vector<Reading> readings;
  int seriesCount = 0;                 // distinct labels, compared byte for byte
  std::int64_t recordsInFile = 0;      // kept and skipped
  std::vector<SkippedRecord> skipped;  // in read order
  // Serial days of the earliest and latest reading.
  std::int64_t earliest = 0;
  std::int64_t latest = 0;
  // csv and Stata files: the columns' names in small letters (entry 0
  // unused), the role each one took, and the serial day of every case by
  // its number (entry 0 unused; 0 for a case left out), in single precision
  // as a Stata file holds dates. A case selection decides by them.
  std::vector<std::string> columns;
  ColumnRoles roles;
  std::vector<float> caseDays;
  StataHeader header;  // Stata files
};

// A record kept, as it was read.
struct RecordRead {
  std::int64_t recordNo = 0;
  const Reading* reading = nullptr;  // as kept (a case count of 0 is stored as 1000)
  std::string_view dateText;         // text and csv files: the date as written
  std::string_view countText;        // text and csv files: the case count as read ("1000": none)
  // Stata files whose dates are texts: the day kept and the month, day and
  // year as the text gives them (they may name no real day, as 2/30/2001).
  bool textDate = false;
  float serial = 0.0f;
  int month = 0, day = 0, year = 0;
};

// Told of each step of a reading as it happens.
class ReadListener {
 public:
  virtual ~ReadListener() = default;
  // Once the walk of a Stata header ends, whether it read the header whole
  // or stopped at a fault.
  virtual void StataHeaderRead(const StataHeader& /*header*/) {}
  virtual void RecordKept(const RecordRead& /*record*/) {}
  virtual void RecordSkipped(const SkippedRecord& /*skipped*/) {}
};

// ---- The readers ---------------------------------------------------------------
// `clockYear` is the current year: a two-digit year up to clockYear − 2000
// is taken in this century, any other below 100 in the last. Each fails with
// kOpenFailed or kReadFailed when the file cannot be read, and with
// kNoRecords when it holds no record that can be read.

// Records of four tokens (label, month/day/year, value, whole case count),
// separated by any white space; a first line whose third token is no number
// is a header.
Expected<FileReadings> ReadTextFile(const std::string& fileName, int clockYear,
                                    ReadListener* listener = nullptr);
// The same for the content of a file already in memory; `fileName` names it
// in messages.
Expected<FileReadings> ReadTextContent(std::string_view content, const std::string& fileName,
                                       int clockYear, ReadListener* listener = nullptr);

// Comma-separated values with a header row (or tab- or semicolon-separated:
// a .tsv name or the first line decides); columns take their roles by name.
// Also fails with kMissingColumn when no column names the label, the date or
// the value.
Expected<FileReadings> ReadCsvFile(const std::string& fileName, int clockYear,
                                   ReadListener* listener = nullptr);

// A csv file in two steps, as a Stata file: its header row first, so that a
// caller can choose the columns' roles, then its records.
class CsvFile {
 public:
  struct Contents;  // the text and its separator, the reader's own
  explicit CsvFile(std::shared_ptr<const Contents> contents);

  const std::string& fileName() const;
  // The columns' names in small letters, without blanks around them; an
  // unnamed column is column1, column2, ... by its position. Entry 0 unused.
  const std::vector<std::string>& columns() const;
  const Contents& contents() const { return *contents_; }

 private:
  std::shared_ptr<const Contents> contents_;
};

// Fails with kOpenFailed or kReadFailed when the file cannot be read, is
// UTF-16 text or is empty.
Expected<CsvFile> OpenCsvFile(const std::string& fileName);
// The records, by the given roles; fails with kMissingColumn when the
// label, date or value has no column.
Expected<FileReadings> ReadCsvRecords(const CsvFile& file, const ColumnRoles& roles, int clockYear,
                                      ReadListener* listener = nullptr);

// A Stata file (releases 108 to 115 and 117 to 119, either byte order) in
// two steps: its header first, so that a caller can choose the columns'
// roles, then its records.
class StataFile {
 public:
  struct Contents;  // the bytes and their layout, the reader's own
  explicit StataFile(std::shared_ptr<const Contents> contents);

  const std::string& fileName() const;
  const StataHeader& header() const;
  // The columns' names in small letters, entry 0 unused.
  const std::vector<std::string>& columns() const;
  const Contents& contents() const { return *contents_; }

 private:
  std::shared_ptr<const Contents> contents_;
};

// Fails with kReadFailed when the header cannot be walked or its records do
// not fit the file; the listener hears of the header either way.
Expected<StataFile> OpenStataFile(const std::string& fileName, ReadListener* listener = nullptr);
Expected<StataFile> OpenStataBytes(std::string bytes, const std::string& fileName,
                                   ReadListener* listener = nullptr);
// The records, by the given roles. A record whose value, date or label is
// missing, whose value is beyond a float or whose date lies outside the
// years 1000 to 9999 is left out. Without a case-count column every record
// counts 1000 cases.
Expected<FileReadings> ReadStataRecords(const StataFile& file, const ColumnRoles& roles,
                                        int clockYear, ReadListener* listener = nullptr);

// Whether column `column` (from 1) holds exactly the file's row numbers,
// 0 to N-1 or 1 to N in file order, stored as whole numbers (digits alone in
// a csv file, an integer column in a Stata file), as the index pandas writes
// does: no values to estimate. A file of fewer than two rows holds none. The readers
// take roles by name whatever the column holds; a caller that lets the user
// choose asks this of the value column.
bool HoldsRowNumbers(const CsvFile& file, int column);
bool HoldsRowNumbers(const StataFile& file, int column);

// Any of the three by the name (FileKindOf); a Stata file's roles by its
// columns' names alone.
Expected<FileReadings> ReadFile(const std::string& fileName, int clockYear,
                                ReadListener* listener = nullptr);

// Orders readings by series, in the order their labels first appear, and
// by date within a series; readings of one series on one day keep their
// order. Returns the number of series.
int LDSort(std::vector<Reading>& readings);

}  // namespace zlevo
