#include "input/text_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>

#include "calendar/calendar.h"
#include "input/number_text.h"
#include "input/record_table.h"

namespace {

// A date token longer than this is not a date.
constexpr std::size_t kMaxDateChars = 23;

// Warnings beyond this many, and token text beyond this length, would only
// pour a file that is no text file (binary data, say) onto the screen.
constexpr std::int64_t kListedSkips = 20;
constexpr std::size_t kShownChars = 40;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

bool ReadWholeFile(const std::string& fileName, std::string& content, std::ostream& out) {
  std::ifstream file(fileName, std::ios::binary);
  out << "\n\n";
  if (!file.is_open()) return false;
  file.seekg(0, std::ios::end);
  std::streamoff size = file.tellg();
  file.seekg(0, std::ios::beg);
  if (size > 0) content.reserve(static_cast<std::size_t>(size));
  char chunk[1 << 16];
  std::streamsize got;
  while ((got = file.rdbuf()->sgetn(chunk, sizeof chunk)) > 0) {
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return true;
}

// Lists a skipped record, unless `skippedBefore` records have been listed
// already.
void Skip(std::ostream& out, std::int64_t skippedBefore, std::int64_t recordNo, const char* what,
          std::string_view token, const char* problem) {
  if (skippedBefore > kListedSkips) return;
  if (skippedBefore == kListedSkips) {
    out << "\nFurther skipped records are counted, not listed";
    return;
  }
  out << "\nSkipped record " << recordNo << ": " << what << " \"" << token.substr(0, kShownChars)
      << (token.size() > kShownChars ? "...\" " : "\" ") << problem;
}

}  // namespace

int ReadText(RunState& state, const std::string& fileName, std::ostream& out) {
  std::string content;
  if (!ReadWholeFile(fileName, content, out)) {
    out << "\n\nFailed to open " << fileName << "\n\n\n";
    return 99;
  }
  return ReadTextBuffer(state, content, fileName, out);
}

int ReadTextBuffer(RunState& state, std::string_view content, const std::string& fileName,
                   std::ostream& out) {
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

  const std::int64_t firstN = state.N;
  std::string scratch;
  std::int64_t recordNo = 0;  // position among the file's records, skipped ones too
  std::int64_t skipped = 0;
  for (;;) {
    std::string_view label = tokens.Next();
    if (label.empty()) break;
    ++recordNo;
    std::string_view fields[3] = {tokens.Next(), tokens.Next(), tokens.Next()};
    if (fields[2].empty()) {
      int present = 1 + (fields[0].empty() ? 0 : 1) + (fields[1].empty() ? 0 : 1);
      out << "\nSkipped record " << recordNo << ": the file ends after " << present
          << " of its 4 fields";
      ++skipped;
      break;
    }
    const std::string_view date = fields[0], valueText = fields[1], countText = fields[2];

    int year = 0, month = 0, day = 0;
    float value = 0.0f;
    std::int64_t count = 0;
    if (date.size() > kMaxDateChars) {
      Skip(out, skipped, recordNo, "date", date, "is longer than 23 characters");
    } else if (string2MDY(date, year, month, day, state.clockYear) != 3) {
      Skip(out, skipped, recordNo, "date", date, "is not month/day/year");
    } else if (year < kFirstReadableYear || year > kLastReadableYear) {
      Skip(out, skipped, recordNo, "date", date, "has a year outside 1000 to 9999");
    } else if (!IsNumberText(valueText)) {
      Skip(out, skipped, recordNo, "value", valueText, "is not a number");
    } else if (!ParseValue(valueText, value, scratch)) {
      Skip(out, skipped, recordNo, "value", valueText, "is beyond the range of single precision");
    } else if (!ParseCount(countText, count)) {
      Skip(out, skipped, recordNo, "case count", countText, "is not a whole number");
    } else {
      AppendRecord(state, label, value, count, year, month, day, state.N + 1);

      if (!state.script.quiet) out << '\n' << label << ' ' << date << ' ' << value << ' ' << count;

      std::int64_t serial = MDY2serial(year, month, day);
      if (serial < state.minDate) state.minDate = serial;
      if (serial > state.maxDate) state.maxDate = serial;
      continue;
    }
    ++skipped;
  }

  out << '\n' << state.N << " cases read from file: " << fileName << '\n';
  if (skipped > 0) {
    out << skipped << (skipped == 1 ? " record" : " records") << " skipped (see the warnings above)\n";
  }
  if (state.N == firstN) {
    out << "No record could be read from file: " << fileName << '\n';
    return 99;
  }
  out << "DataIn Competed.\n";
  return 0;
}
