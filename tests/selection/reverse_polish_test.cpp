#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "selection/reverse_polish.h"
#include "selection/trim.h"

namespace {

std::string Failure(const std::string& working) {
  return "The expression {" + working + "} cannot be evaluated. Results will not be reliable.";
}

struct ConversionCase {
  const char* text;
  int result;
  std::vector<std::string> tokens;  // rPolish[1..result]
  std::string message;              // why the conversion fails
};

const ConversionCase kConversions[] = {
    {"Topic = 1 AND subtopic<3", 3, {"topic=1", "subtopic<3", "&"}, ""},
    {"topic=1&subtopic<3", 3, {"topic=1", "subtopic<3", "&"}, ""},
    {"(topic=1 or topic=2) and subtopic<3", 5, {"topic=1", "topic=2", "|", "subtopic<3", "&"}, ""},
    // "|" binds more tightly than "&", both more than arithmetic.
    {"topic=1 and subtopic<3 or subtopic>5", 5, {"topic=1", "subtopic<3", "subtopic>5", "|", "&"}, ""},
    {"a & b | c", 5, {"a", "b", "c", "|", "&"}, ""},
    {"a + b & c", 5, {"a", "b", "c", "&", "+"}, ""},
    {"a * b + c", 5, {"a", "b", "*", "c", "+"}, ""},
    {"a + b * c", 5, {"a", "b", "c", "*", "+"}, ""},
    // Equal strengths group from the left, "^" included.
    {"a and b and c", 5, {"a", "b", "&", "c", "&"}, ""},
    {"2 ^ 3 ^ 2", 5, {"2", "3", "^", "2", "^"}, ""},
    {"a and and b", 4, {"a", "b", "&", "&"}, ""},
    {"topic=1 andsubtopic<3", 1, {"topic=1andsubtopic<3"}, ""},
    // Beside a parenthesis "and" and "or" join too; inside a word they do not.
    {"topic=1 and(value>60)", 3, {"topic=1", "value>60", "&"}, ""},
    {"(a=1)OR(b=2)", 3, {"a=1", "b=2", "|"}, ""},
    {"(a=1)and b=2 or(c=3)", 5, {"a=1", "b=2", "c=3", "|", "&"}, ""},
    {"(brand=1)", 1, {"brand=1"}, ""},
    {"x=1 band(y=2)", 2, {"x=1band", "y=2"}, ""},
    // Leading signs become subtractions from 0.
    {"2 * (-3 + 4)", 7, {"2", "0", "3", "-", "4", "+", "*"}, ""},
    {"-5 + 3", 5, {"0", "5", "-", "3", "+"}, ""},
    {"topic>-1", 3, {"topic>", "1", "-"}, ""},
    // An operand opened by another character is an operator of the strength
    // of "&" after a "0".
    {"a=1 & <3 & b=2", 6, {"a=1", "0", "&", "b=2", "&", "<3"}, ""},
    // An unclosed "(" comes out as a token of its own.
    {"(topic=1", 2, {"topic=1", "("}, ""},
    {"( )", 0, {}, ""},
    // Token positions are weighed against the length of the text as typed.
    {"1 + 2", 3, {"1", "2", "+"}, ""},
    {"1+2", -1, {}, Failure("1+2")},
    {"topic=1 &", -1, {}, Failure("topic=1&")},
    {"(", -1, {}, Failure("(")},
    {"", -1, {}, Failure("")},
    // A ")" with no "(" open.
    {")", -1, {}, Failure(")")},
    {")topic=1", -1, {}, Failure(")topic=1")},
    {"(a=1)) and b=2", -1, {}, Failure("(a=1))&b=2")},
};

TEST(ReversePolish, ConvertsOrFailsAsTheRulesSay) {
  for (const ConversionCase& c : kConversions) {
    SCOPED_TRACE(c.text);
    const zlevo::Expected<std::vector<std::string>> rPolish = ReversePolish(c.text);
    if (c.result < 0) {
      ASSERT_FALSE(rPolish);
      EXPECT_EQ(rPolish.error().code, zlevo::Errc::kBadCondition);
      EXPECT_EQ(rPolish.error().message, c.message);
      continue;
    }
    ASSERT_TRUE(rPolish) << rPolish.error().message;
    ASSERT_EQ(static_cast<int>(rPolish->size()) - 1, c.result);
    for (int t = 1; t <= c.result; ++t) EXPECT_EQ((*rPolish)[t], c.tokens[t - 1]) << "token " << t;
  }
}

TEST(ReversePolish, HasNoLimitOnLengthOrTokens) {
  std::string text = "topic=1";
  for (int c = 2; c <= 100; ++c) text += " or topic=" + std::to_string(c);
  const zlevo::Expected<std::vector<std::string>> rPolish = ReversePolish(text);
  ASSERT_TRUE(rPolish);
  ASSERT_EQ(rPolish->size(), 200u);
  EXPECT_EQ((*rPolish)[1], "topic=1");
  EXPECT_EQ((*rPolish)[3], "|");
  EXPECT_EQ((*rPolish)[198], "topic=100");
  EXPECT_EQ((*rPolish)[199], "|");

  // 100,000 comparisons in parentheses (a line of 1.6 MB), which a
  // conversion that searched the text again for every joiner, or the stack
  // for every ")", would take minutes over (bench/selection_bench.cpp
  // times it).
  std::string many = "(t=0)";
  for (int c = 1; c < 100000; ++c) many += (c % 2 ? " and (t=" : " or (t=") + std::to_string(c) + ")";
  const zlevo::Expected<std::vector<std::string>> all = ReversePolish(many);
  ASSERT_TRUE(all) << all.error().message.substr(0, 200);
  // t0 and t1 or t2 and t3 or ... and t99999, "or" binding more tightly:
  // t0 t1 t2 | & t3 t4 | & ... t99997 t99998 | & t99999 &.
  ASSERT_EQ(all->size(), 200000u);
  const std::vector<std::string> start(all->begin() + 1, all->begin() + 6);
  EXPECT_EQ(start, (std::vector<std::string>{"t=0", "t=1", "t=2", "|", "&"}));
  const std::vector<std::string> end(all->end() - 6, all->end());
  EXPECT_EQ(end, (std::vector<std::string>{"t=99997", "t=99998", "|", "&", "t=99999", "&"}));
}

TEST(ReversePolish, CharacterCodes) {
  const std::pair<std::string, int> codes[] = {
      {" ", 32}, {"0", 48}, {"A", 65}, {"a", 97}, {"~", 126}, {"", 32},
      {"\"", 31}, {"\\", 31}, {"\t", 31}, {"\x7f", 31}, {"\xe9", 31},
  };
  for (const auto& [text, code] : codes) EXPECT_EQ(asc(text), code) << text;
  EXPECT_EQ(chr(32), " ");
  EXPECT_EQ(chr(65), "A");
  EXPECT_EQ(chr(126), "~");
  EXPECT_EQ(chr(34), " ");
  EXPECT_EQ(chr(92), " ");
  for (int code = 32; code <= 126; ++code) {
    if (code != 34 && code != 92) {
      EXPECT_EQ(asc(chr(code)), code);
    }
  }
}

TEST(Trim, RemovesOneSpaceAtEachEnd) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""}, {" ", ""}, {"  ", ""}, {"topic=1 ", "topic=1"}, {" topic=1", "topic=1"},
      {"  topic=1  ", " topic=1 "}, {"\ttopic=1\t", "\ttopic=1\t"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(Trim(text), trimmed) << "[" << text << "]";
}

}  // namespace
