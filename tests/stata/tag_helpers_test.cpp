// The tagged layout's helpers: FindEntry, FindExit, UTFString and readLong.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "stata/dta_header.h"

namespace {

DtaBytes Of(const std::string& text) {
  return DtaBytes(std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(TagHelpers, FindEntryPassesTheOpeningTagOrSaysItIsNotThere) {
  const DtaBytes file = Of("xx<release>118</release>");
  const zlevo::Expected<std::int64_t> found = FindEntry("release", 2, file);
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, 11);
  for (std::int64_t offset : {3, 20}) {  // astray, and running past the end
    const zlevo::Expected<std::int64_t> missed = FindEntry("release", offset, file);
    ASSERT_FALSE(missed) << offset;
    EXPECT_EQ(missed.error().message, "Read failure reading <release>");
  }
}

TEST(TagHelpers, FindExitGivesTheContentBeforeTheClosingTag) {
  struct Case {
    std::string bytes;
    std::string want;  // the content, or the error's message
    bool found;
  };
  const Case cases[] = {
      {"118</release>", "118", true},
      {"</release>", "", true},
      {"118</relea", "Couldn't find release", false},     // the file ends first
      {"1>8</release>", "Couldn't find release", false},  // the read stops at the first '>'
  };
  for (const Case& c : cases) {
    const zlevo::Expected<std::string> content = FindExit("release", 0, Of(c.bytes));
    ASSERT_EQ(content.ok(), c.found) << c.bytes;
    EXPECT_EQ(c.found ? *content : content.error().message, c.want) << c.bytes;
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
