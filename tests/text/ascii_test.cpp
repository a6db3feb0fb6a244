// The readers' text helpers: the leading whole number that date fields and
// the column question read, the fixed-width digits of dates, lower case.
#include "text/ascii.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// Whitespace and one sign may lead the digits, and a number that does not fit clamps to the int64
// limits. A sign followed by anything but a digit, as in "- 5" or "+-5", reads as 0, as does text
// with no digits.
TEST(Ascii, LeadingIntegerReadsAsStrtollDoes) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const std::pair<const char*, std::int64_t> cases[] = {
      {"42", 42},
      {"  -12x", -12},
      {"+7/", 7},
      {" \t\n\v\f\r5", 5},
      {"", 0},
      {"abc", 0},
      {"- 5", 0},
      {"+-5", 0},
      {"007", 7},
      {"9223372036854775807", kMax},
      {"9223372036854775808", kMax},
      {"123456789012345678901234567890", kMax},
      {"-9223372036854775808", kMin},
      {"-9223372036854775809", kMin},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(LeadingInteger(text), value) << text;
}

TEST(Ascii, ReadDigitsTakesBetweenLeastAndMost) {
  struct Case {
    const char* text;
    std::size_t least, most;
    bool read;
    int value;
    std::size_t after;
  };
  // A failed read still reports what it consumed. "201-" needs four digits and fails with value
  // 201 and the position at 3, while "123" with at most two stops at 12.
  const Case cases[] = {
      {"2001-02", 4, 4, true, 2001, 4}, {"20011", 4, 4, true, 2001, 4}, {"201-", 4, 4, false, 201, 3},
      {"7x", 1, 2, true, 7, 1},         {"x7", 1, 2, false, 0, 0},      {"123", 1, 2, true, 12, 2},
  };
  for (const Case& c : cases) {
    std::size_t at = 0;
    // -1 shows that ReadDigits overwrites the value even when it fails: "x7" leaves 0.
    int value = -1;
    EXPECT_EQ(ReadDigits(c.text, at, c.least, c.most, value), c.read) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(at, c.after) << c.text;
  }
}

TEST(Ascii, LoweredChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(Lowered("VarName_2 DTA"), "varname_2 dta");
  EXPECT_EQ(Lowered("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // Été: UTF-8 bytes stay
  EXPECT_EQ(Lowered(""), "");
}

TEST(Ascii, EscapeControlsWritesControlCharactersAsHexAndKeepsText) {
  struct Case {
    std::string text;
    bool nonAscii;
    const char* shown;
  };
  // Control bytes, 0x7F included, become uppercase \xHH. When nonAscii is true, bytes above 0x7F
  // are escaped too. The explicit length 8 keeps the embedded NUL in the text.
  const Case cases[] = {
      {"\x1B[2Jgdp", false, "\\x1B[2Jgdp"},
      {std::string("a\0b\tc\nd\x7F", 8), false, "a\\x00b\\x09c\\x0Ad\\x7F"},
      {" ~plain text~ ", false, " ~plain text~ "},
      {"\xC3\xA9t\xC3\xA9", false, "\xC3\xA9t\xC3\xA9"},  // été stays
      {"\xC3\xA9\x1F", true, "\\xC3\\xA9\\x1F"},
      {"", false, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControls(c.text, c.nonAscii), c.shown) << c.shown;
}

}  // namespace
