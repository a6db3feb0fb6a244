// Characters and whole numbers of the ASCII text the readers and the dialog
// take in, by the C locale's rules whatever locale the program runs in.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Blank, tab, line feed, vertical tab, form feed or carriage return.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text with the letters A to Z in small letters; other bytes stay.
std::string Lowered(std::string_view text);

// Reads `least` to `most` digits of `text` from `at` into `value`, moving
// `at` past them; false when there are fewer than `least`.
bool ReadDigits(std::string_view text, std::size_t& at, std::size_t least, std::size_t most,
                int& value);

// The leading whole number of the text as the C library's strtoll reads it:
// white space, an optional sign, the digits that follow; 0 when there are
// none. Beyond 64 bits it saturates at the end of the range.
std::int64_t LeadingInteger(std::string_view text);

// The text as it may go to a terminal: every control character (a byte
// below 0x20, and 0x7F) written as \xHH (an escape as \x1B), so a label can
// neither move the cursor nor recolour the screen. UTF-8 text stays as it
// is; with `nonAscii` the bytes from 0x80 on are written as \xHH too, for
// bytes that need not be text at all.
std::string EscapeControls(std::string_view text, bool nonAscii = false);
