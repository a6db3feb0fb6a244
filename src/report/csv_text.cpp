/*
 * Quotes csv fields only when they need it, and formats numbers with the shortest text that reads
 * back as the same value.
 */
#include "report/csv_text.h"

#include <charconv>

namespace zlevo {

std::string CsvQuoted(const std::string& text) {
  // Empty text counts as not plain, so it is written as "" rather than left as nothing between
  // commas.
  const bool plain = !text.empty() && text.find_first_of(",\"\r\n") == std::string::npos &&
                     text.front() != ' ' && text.front() != '\t' && text.back() != ' ' &&
                     text.back() != '\t';
  if (plain) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Each quote is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

namespace {

template <typename T>
std::string Shortest(T value) {
  char buffer[64];
  // 64 bytes leaves room for the longest shortest form of a double; r.ptr marks where the written
  // text ends.
  const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, r.ptr);
}

}  // namespace

std::string ShortestText(double value) { return Shortest(value); }
std::string ShortestText(float value) { return Shortest(value); }

}  // namespace zlevo
