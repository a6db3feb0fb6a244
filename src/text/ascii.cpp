/*
 * Locale-free helpers over raw bytes: they lower ASCII letters, read bounded runs of digits, read
 * a leading integer that saturates instead of overflowing, and escape control bytes before
 * display.
 */
#include "text/ascii.h"

#include <limits>

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool ReadDigits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most,
                int& value) {
  std::size_t n = 0;
  value = 0;
  // The position moves past every digit read even when fewer than `least` turn up, so a failed
  // read still uses up those digits.
  while (at < text.size() && n < most && IsDigit(text[at])) {
    value = value * 10 + (text[at] - '0');
    ++at, ++n;
  }
  return n >= least;
}

std::int64_t LeadingInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  // Only a '-' sets negative, and a sign with no digits after it yields 0.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    const int digit = text[i] - '0';
    // Saturates before value * 10 + digit would pass kMax: value 922337203685477580 with digit 8
    // exceeds (kMax - 8) / 10 = 922337203685477579.
    if (value > (kMax - digit) / 10) {
      return negative ? std::numeric_limits<std::int64_t>::min() : kMax;
    }
    value = value * 10 + digit;
  }
  return negative ? -value : value;
}

std::string EscapeControls(std::string_view text, bool nonAscii) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || (nonAscii && byte >= 0x80)) {
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    } else {
      shown += c;
    }
  }
  return shown;
}
