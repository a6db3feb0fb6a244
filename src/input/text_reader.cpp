// The whitespace text reader: records of four tokens (label, month/day/year,
// value, case count), an optional header line first.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "calendar/calendar.h"
#include "input/make_reading.h"
#include "input/number_text.h"
#include "input/text_encoding.h"
#include "input/whole_file.h"
#include "text/ascii.h"
#include "zlevo/read.h"

namespace {

// A date token longer than this is not a date.
constexpr std::size_t kMaxDateChars = 23;

// Walks the file's tokens; whitespace of every kind separates them, so any
// line-end convention reads alike.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // The next token, or an empty view at the end of the text.
  std::string_view Next() {
    while (p_ != end_ && IsSpace(*p_)) ++p_;
    const char* start = p_;
    while (p_ != end_ && !IsSpace(*p_)) ++p_;
    return {start, static_cast<std::size_t>(p_ - start)};
  }

  // Moves past the line that holds the next token, ending at the first line
  // feed or carriage return (a CR-only file has no line feed at all).
  void SkipLine() {
    while (p_ != end_ && IsSpace(*p_)) ++p_;
    while (p_ != end_ && *p_ != '\n' && *p_ != '\r') ++p_;
    if (p_ != end_) ++p_;
  }

 private:
  const char* p_;
  const char* end_;
};

// Whether the token begins with a number, as in 45, -3, .5 or 4.5x. A token
// that does not (such as "value" or "NA") makes the first line a header.
bool StartsWithNumber(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (i < t.size() && t[i] == '.') ++i;
  return i < t.size() && IsDigit(t[i]);
}

// The value as a 32-bit float, rounded once from the text as the stream
// does; a number beyond the float range is not read. The text must be a
// number (IsNumberText).
bool ParseValue(std::string_view t, float& value, std::string& scratch) {
  scratch.assign(t);
  float v = std::strtof(scratch.c_str(), nullptr);
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

// A whole number: optional sign and digits, within 64 bits.
bool ParseCount(std::string_view t, std::int64_t& count) {
  const char* first = t.data();
  const char* last = t.data() + t.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return false;
  }
  auto [ptr, ec] = std::from_chars(first, last, count);
  return ec == std::errc() && ptr == last && first != last;
}

}  // namespace

namespace zlevo {

Expected<FileReadings> ReadTextFile(const std::string& fileName, int clockYear,
                                    ReadListener* listener) {
  Expected<std::string> content = ReadWholeFile(fileName);
  if (!content) return content.error();
  return ReadTextContent(*content, fileName, clockYear, listener);
}

Expected<FileReadings> ReadTextContent(std::string_view content, const std::string& fileName,
                                       int clockYear, ReadListener* listener) {
  if (Error utf16 = Utf16Fault(content, fileName)) return utf16;
  content = WithoutUtf8Bom(content);
  // A first line whose third token is no number at all is a header; a first
  // record with a small or negative value is data.
  Tokens tokens(content);
  {
    Tokens probe(content);
    probe.Next();
    probe.Next();
    std::string_view third = probe.Next();
    if (!third.empty() && !StartsWithNumber(third)) tokens.SkipLine();
  }

  FileReadings read;
  DayRange days;
  std::string scratch;
  auto skip = [&](std::int64_t recordNo, Field field, std::string_view text, SkipReason reason,
                  int fieldsRead = 0) {
    Skip(read, listener, SkippedRecord{recordNo, field, std::string(text), reason, fieldsRead});
  };
  std::int64_t recordNo = 0;  // position among the file's records, skipped ones too
  for (;;) {
    std::string_view label = tokens.Next();
    if (label.empty()) break;
    ++recordNo;
    std::string_view fields[3] = {tokens.Next(), tokens.Next(), tokens.Next()};
    if (fields[2].empty()) {
      const int present = 1 + (fields[0].empty() ? 0 : 1) + (fields[1].empty() ? 0 : 1);
      skip(recordNo, Field::kRecord, {}, SkipReason::kCutShort, present);
      break;
    }
    const std::string_view date = fields[0], valueText = fields[1], countText = fields[2];

    int year = 0, month = 0, day = 0;
    float value = 0.0f;
    std::int64_t count = 0;
    if (date.size() > kMaxDateChars) {
      skip(recordNo, Field::kDate, date, SkipReason::kTooLong);
    } else if (!ReadDateText(date, clockYear, year, month, day)) {
      skip(recordNo, Field::kDate, date, SkipReason::kNotADate);
    } else if (year < kFirstReadableYear || year > kLastReadableYear) {
      skip(recordNo, Field::kDate, date, SkipReason::kYearOutOfRange);
    } else if (!IsNumberText(valueText)) {
      skip(recordNo, Field::kValue, valueText, SkipReason::kNotANumber);
    } else if (!ParseValue(valueText, value, scratch)) {
      skip(recordNo, Field::kValue, valueText, SkipReason::kBeyondSinglePrecision);
    } else if (!ParseCount(countText, count)) {
      skip(recordNo, Field::kCount, countText, SkipReason::kNotAWholeNumber);
    } else {
      const std::int64_t caseNo = static_cast<std::int64_t>(read.readings.size()) + 1;
      read.readings.push_back(MakeReading(label, value, count, year, month, day, caseNo));
      days.Add(MDY2serial(year, month, day));
      // The count as read, before 0 becomes 1000.
      if (listener) TellKept(listener, recordNo, read.readings.back(), date, std::to_string(count));
    }
  }
  read.recordsInFile = recordNo;
  return Finish(std::move(read), days, fileName);
}

}  // namespace zlevo
