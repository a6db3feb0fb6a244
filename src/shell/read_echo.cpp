/*
 * Implements ReadEcho, the listener the reader calls for a Stata header, for each kept record and
 * for each skipped record, along with the end summaries. RecordKept and RecordSkipped raise kept_
 * and skipped_ on every call, even when they print nothing, so Summary, SkipWarning and records()
 * count every record. Skipped Stata records are tallied into skippedBy_ by matching kStataSkips
 * instead of being listed. PrintStataHeader writes a header's parts in the order its parts list
 * gives.
 */
#include "shell/read_echo.h"

#include <cstdio>
#include <string_view>

#include "text/ascii.h"

namespace {

using zlevo::Field;
using zlevo::SkipReason;
using Part = zlevo::StataHeader::Part;

// A text file's skipped records beyond this many, and their texts beyond
// this length, would only pour a file that is no text file (binary data,
// say) onto the screen.
constexpr std::int64_t kListedSkips = 20;
// The number of characters of a skipped text record shown before "..." is appended.
constexpr std::size_t kShownChars = 40;

// kRecord falls through to "record", and so does any value the switch does not name.
const char* FieldName(Field field) {
  switch (field) {
    case Field::kLabel: return "series label";
    case Field::kDate: return "date";
    case Field::kValue: return "value";
    case Field::kCount: return "case count";
    case Field::kRecord: break;
  }
  return "record";
}

// kCutShort and any unnamed reason give an empty phrase; RecordSkipped prints its own line for
// cut-short records before it would get here.
const char* Problem(SkipReason reason, zlevo::FileKind kind) {
  switch (reason) {
    case SkipReason::kMissing: return "is missing";
    case SkipReason::kTooLong: return "is longer than 23 characters";
    case SkipReason::kNotADate:
      // The csv wording also names yyyy-mm-dd; every other kind gets month/day/year alone.
      return kind == zlevo::FileKind::kCsv ? "is not month/day/year or yyyy-mm-dd"
                                           : "is not month/day/year";
    case SkipReason::kYearOutOfRange: return "has a year outside 1000 to 9999";
    case SkipReason::kNotANumber: return "is not a number";
    case SkipReason::kBeyondSinglePrecision: return "is beyond the range of single precision";
    case SkipReason::kNotAWholeNumber: return "is not a whole number";
    case SkipReason::kCutShort: break;
  }
  return "";
}

// The kinds of skipped Stata records, in the order the summary names them.
struct StataSkip {
  Field field;
  SkipReason reason;
  const char* why;
};
// Each entry's position is its index into ReadEcho::skippedBy_, which has 6 slots, and also the
// order StataSummary prints; a new entry needs that array grown as well.
constexpr StataSkip kStataSkips[] = {
    {Field::kValue, SkipReason::kMissing, "with a missing value"},
    {Field::kValue, SkipReason::kBeyondSinglePrecision, "with a value beyond single precision"},
    {Field::kDate, SkipReason::kMissing, "with a missing date"},
    {Field::kDate, SkipReason::kYearOutOfRange, "with a date out of range"},
    {Field::kDate, SkipReason::kNotADate, "with a date text that is not month/day/year"},
    {Field::kLabel, SkipReason::kMissing, "with a missing series label"},
};

}  // namespace

// Walks h.parts in order, so a header read only partway prints only the parts reached; several
// parts print different text for tagged and untagged headers.
void PrintStataHeader(const zlevo::StataHeader& h, std::ostream& out) {
  for (const Part part : h.parts) {
    switch (part) {
      case Part::kFileSize:
        out << "File size is " << h.fileSize << " bytes.\n\n";
        break;
      case Part::kRelease:
        out << "\n\nThis is a Stata File version " << h.release << "\n\n";
        break;
      case Part::kBanner:
        out << "Stata File Header Information\n-----------------------------\n";
        break;
      case Part::kCounts:
        // The line is left open after "typlist: " so the codes printed by kTypes follow on it.
        out << "release: " << h.release << "\nK: " << h.K << "\nN: " << h.N << "\ntyplist: ";
        break;
      case Part::kReleaseText:
        out << "release: " << EscapeControls(h.releaseText) << "\n";
        break;
      case Part::kByteOrder:
        out << "byteorder: " << EscapeControls(h.byteOrder) << "\n";
        break;
      case Part::kColumnCount:
        out << "K: " << h.K << "\n";
        break;
      case Part::kRecordCount:
        out << "N: " << h.N << "\n";
        break;
      case Part::kLabel:
        out << "label: label does not print\n";
        break;
      case Part::kTimestamp:
        out << "timestamp: " << h.timestamp << "\n";
        break;
      case Part::kMap:
        out << "map: not printed\n";
        break;
      case Part::kTypes:
        if (h.tagged) out << "variable_types: ";
        // Releases before 111 name their types by letters, not shown.
        if (h.tagged || h.release >= 111) {
          for (int code : h.typeCodes) out << code << " ";
        }
        // For an untagged header this starts "varnames: ", which kNames continues on the same
        // line; a release below 111 printed no codes, so no line break comes first.
        if (!h.tagged) out << (h.release >= 111 ? "\n" : "") << "varnames: ";
        break;
      case Part::kTypesEnd:
        out << "\n";
        break;
      case Part::kNames:
        if (h.tagged) out << "varnames: ";
        for (const std::string& name : h.names) {
          // Untagged names are shown lowered, tagged names as they were read.
          out << EscapeControls(h.tagged ? name : Lowered(name)) << " ";
        }
        out << (h.tagged ? "\n\n" : "\n");
        break;
      case Part::kSkipped:
        out << (h.tagged ? "skipping ...\nsortlist\nvalue label names\nformats\nvariable labels\n"
                           "characteristics\n\nreading data\n"
                         : "\nskipping ...\nsrtlist\nfmtlist\nlbllist\nvariable labels\n"
                           "extension blocks\n");
        break;
      case Part::kHeaderSize:
        out << "\nHeader size is " << h.headerSize << " bytes.\n\n";
        break;
    }
  }
}

void ReadEcho::StataHeaderRead(const zlevo::StataHeader& header) {
  // N is kept so StataSummary can say how many of the file's records were skipped.
  stataRecords_ = header.N;
  PrintStataHeader(header, out_);
}

void ReadEcho::RecordKept(const zlevo::RecordRead& record) {
  // Counted before the quiet check, so --quiet still gives full totals.
  ++kept_;
  if (quiet_) return;
  if (kind_ == zlevo::FileKind::kStata) {
    // Of a Stata file only dates written as text are shown, as they were read.
    if (record.textDate) {
      out_ << record.serial << " " << record.month << "/" << record.day << "/" << record.year
           << "\n";
    }
    return;
  }
  out_ << '\n' << EscapeControls(record.reading->varname) << ' '
       << EscapeControls(record.dateText) << ' ' << record.reading->value << ' '
       << EscapeControls(record.countText);
}

void ReadEcho::RecordSkipped(const zlevo::SkippedRecord& s) {
  // before is the number of earlier skips; skipped_ rises for every kind of file before any early
  // return.
  const std::int64_t before = skipped_++;
  if (kind_ == zlevo::FileKind::kStata) {
    for (std::size_t k = 0; k < std::size(kStataSkips); ++k) {
      // Each matching entry counts the record; a field and reason pair not in the table raises
      // skipped_ only.
      if (kStataSkips[k].field == s.field && kStataSkips[k].reason == s.reason) ++skippedBy_[k];
    }
    return;
  }
  // Printed for every kind except Stata and ahead of the text-file cap, so no cut-short record is
  // held back.
  if (s.reason == SkipReason::kCutShort) {
    out_ << "\nSkipped record " << s.recordNo << ": the file ends after " << s.fieldsRead
         << " of its 4 fields";
    return;
  }
  std::string_view text = s.text;
  const char* ellipsis = "";
  if (kind_ == zlevo::FileKind::kText) {
    // With kListedSkips 20, the first 20 skips are listed, the 21st (before == 20) prints the
    // notice and any later ones print nothing.
    if (before > kListedSkips) return;
    if (before == kListedSkips) {
      out_ << "\nFurther skipped records are counted, not listed";
      return;
    }
    // Only text files cut the shown text to kShownChars; csv texts are shown whole.
    if (text.size() > kShownChars) {
      text = text.substr(0, kShownChars);
      ellipsis = "...";
    }
  }
  out_ << "\nSkipped record " << s.recordNo << ": " << FieldName(s.field) << " \""
       << EscapeControls(text) << ellipsis << "\" " << Problem(s.reason, kind_);
}

void ReadEcho::Summary(const std::string& fileName) const {
  out_ << '\n' << kept_ << " cases read from file: " << fileName << '\n';
  if (skipped_ > 0) {
    out_ << skipped_ << (skipped_ == 1 ? " record" : " records")
         << " skipped (see the warnings above)\n";
  }
}

void ReadEcho::SkipWarning() const {
  const std::int64_t records = kept_ + skipped_;
  // Stays silent when none were kept or at most a tenth were skipped: 10 skipped of 100 records
  // gives 100 <= 100 and no warning, while 11 of 100 warns.
  if (kept_ == 0 || skipped_ * 10 <= records) return;
  char share[32];
  // The share is printed with one decimal, so 11 of 100 prints 11.0.
  std::snprintf(share, sizeof share, "%.1f", 100.0 * static_cast<double>(skipped_) /
                                                 static_cast<double>(records));
  out_ << "Warning: " << skipped_ << " of " << records << " records (" << share
       << "%) could not be read and were skipped.\n";
}

void ReadEcho::StataSummary() const {
  if (skipped_ == 0) return;
  out_ << "Skipped " << skipped_ << " of " << stataRecords_ << " records:";
  // The first kind listed is preceded by a space, each later one by ", ".
  const char* sep = " ";
  for (std::size_t k = 0; k < std::size(kStataSkips); ++k) {
    // Kinds with no skips are left out; skips whose pair is missing from the table count in the
    // total but appear nowhere in the list.
    if (skippedBy_[k] == 0) continue;
    out_ << sep << skippedBy_[k] << " " << kStataSkips[k].why;
    sep = ", ";
  }
  out_ << ".\n";
}
