// The tagged layout's helpers: FindEntry, FindExit, UTFString and readLong.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "stata/dta_header.h"

namespace {

DtaBytes Of(const std::string& text) {
  return DtaBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(TagHelpers, FindEntryPassesTheOpeningTagOrGives99) {
  const DtaBytes file = Of("xx<release>118</release>");
  std::ostringstream out;
  EXPECT_EQ(FindEntry("release", 2, file, out), 11);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(FindEntry("release", 3, file, out), 99);
  EXPECT_EQ(FindEntry("release", 20, file, out), 99);  // runs past the end
  EXPECT_EQ(out.str(), "Read failure reading <release>\nRead failure reading <release>\n");
}

TEST(TagHelpers, FindExitGivesTheContentBeforeTheClosingTag) {
  struct Case {
    std::string bytes;
    std::string want;
    std::string told;
  };
  const Case cases[] = {
      {"118</release>", "118", ""},
      {"</release>", "", ""},
      {"118</relea", "FAIL", "Couldn't find release\n"},   // the file ends first
      {"1>8</release>", "FAIL", "Couldn't find release\n"},  // the read stops at the first '>'
  };
  for (const Case& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(FindExit("release", 0, Of(c.bytes), out), c.want) << c.bytes;
    EXPECT_EQ(out.str(), c.told);
  }
}

TEST(TagHelpers, UTFStringAndReadLongTakeTheBytesAsUnsigned) {
  EXPECT_EQ(UTFString(1, 0, Of("\x03" "abcdef")), "abc");
  EXPECT_EQ(UTFString(2, 0, Of(std::string("\x02\x00xyz", 5))), "xy");
  // A map entry of 40000 has its second byte's high bit set.
  EXPECT_EQ(readLong(Of(std::string("\x40\x9c\0\0\0\0\0\0", 8)), 0), 40000);
  EXPECT_EQ(readLong(Of(std::string("\0\0\0\0\0\0\x9c\x40", 8)), 0, true), 40000);
}

}  // namespace
