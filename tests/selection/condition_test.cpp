/*
 * Tests how a single "name operator number" text is split, how each operator treats NaN, how a
 * column is found by name, and how reverse-Polish tokens become a Condition that is then
 * evaluated. BuildCondition takes tokens from index 1 onwards, with an empty string at index 0,
 * plus a separate token count. Evaluate takes a vector whose index 0 goes unused and whose index k
 * holds the value compared by the k-th comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "selection/comparison.h"
#include "selection/condition.h"

namespace {

using namespace zlevo;

// One expected parse: the operator constant, the name after trimming, and the number as a float.
struct ParseCase {
  const char* text;
  int op;
  const char* name;
  float v;
};

// The table order is <>, <=, >=, =, <, >, so two-character operators are tried before their
// one-character prefixes. Traced: in "a<b=3" no two-character operator appears, but "=" does, so
// the name is "a<b" and the value is 3. In "x=1=2" the first "=" splits the text, and atof reads
// "1=2" as 1.
TEST(Comparison, TakesTheFirstOperatorOfTheTableAtItsFirstOccurrence) {
  const ParseCase cases[] = {
      {"topic<>3", kOpNotEqual, "topic", 3.0f},
      {"topic<=3", kOpLessEqual, "topic", 3.0f},
      {"topic>=3", kOpGreaterEqual, "topic", 3.0f},
      {"topic=3", kOpEqual, "topic", 3.0f},
      {"topic<3", kOpLess, "topic", 3.0f},
      {"topic>3", kOpGreater, "topic", 3.0f},
      // "=" stands before "<" in the table: the number text is "<3".
      {"topic=<3", kOpEqual, "topic", 0.0f},
      {"topic=", kOpEqual, "topic", 0.0f},
      {"a<b=3", kOpEqual, "a<b", 3.0f},
      {"x=1=2", kOpEqual, "x", 1.0f},
      // Name and number are trimmed; the number is atof's, in float.
      {"Topic = 2.5 ", kOpEqual, "Topic", 2.5f},
      {"x>0.1", kOpGreater, "x", 0.1f},
      {"x<1e2abc", kOpLess, "x", 100.0f},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    Comparison comparison;
    // A missing or unreadable number still parses, as atof's 0; only a text without any operator
    // fails.
    ASSERT_TRUE(ParseComparison(c.text, comparison));
    EXPECT_EQ(comparison.op, c.op);
    EXPECT_EQ(comparison.name, c.name);
    // Exact equality is sound here because both sides go through the same double-to-float
    // rounding, for example 0.1f.
    EXPECT_EQ(comparison.v, c.v);
  }
  Comparison comparison;
  EXPECT_FALSE(ParseComparison("topic", comparison));
  EXPECT_FALSE(ParseComparison("", comparison));
}

// Each ordered or equality test involving NaN is false, while "<>" is true, so "<>" behaves as the
// negation of "=".
TEST(Comparison, NaNSatisfiesOnlyNotEqual) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct HoldsCase {
    float x, v;
    bool ne, le, ge, eq, lt, gt;
  };
  const HoldsCase cases[] = {
      {1.0f, 1.0f, false, true, true, true, false, false},
      {1.0f, 2.0f, true, true, false, false, true, false},
      {2.0f, 1.0f, true, false, true, false, false, true},
      {nan, 1.0f, true, false, false, false, false, false},
      {1.0f, nan, true, false, false, false, false, false},
      {nan, nan, true, false, false, false, false, false},
  };
  for (const HoldsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " vs " + std::to_string(c.v));
    EXPECT_EQ(Holds(kOpNotEqual, c.x, c.v), c.ne);
    EXPECT_EQ(Holds(kOpLessEqual, c.x, c.v), c.le);
    EXPECT_EQ(Holds(kOpGreaterEqual, c.x, c.v), c.ge);
    EXPECT_EQ(Holds(kOpEqual, c.x, c.v), c.eq);
    EXPECT_EQ(Holds(kOpLess, c.x, c.v), c.lt);
    EXPECT_EQ(Holds(kOpGreater, c.x, c.v), c.gt);
  }
}

// The first match in label order wins, so "TOPIC" gives 2, not 3. A result of 0 means not found,
// and an empty name also gives 0 even though label 0 is empty.
TEST(Comparison, FindsColumnsIgnoringCaseFirstMatchFirst) {
  const std::vector<std::string> labels{"", "varname", "topic", "Topic", "subtopic"};
  EXPECT_EQ(FindColumn("TOPIC", labels), 2);
  EXPECT_EQ(FindColumn("SubTopic", labels), 4);
  EXPECT_EQ(FindColumn("nosuch", labels), 0);
  EXPECT_EQ(FindColumn("", labels), 0);
}

// The empty string is prepended so that the tokens sit at 1..n, which is how BuildCondition reads
// them. The fault is checked inside, and the condition is returned so it can be evaluated.
Condition Build(const std::vector<std::string>& tokens, ConditionFault expected) {
  std::vector<std::string> rPolish{""};
  rPolish.insert(rPolish.end(), tokens.begin(), tokens.end());
  Condition condition;
  EXPECT_EQ(BuildCondition(rPolish, static_cast<int>(tokens.size()), condition), expected);
  return condition;
}

// A token that is neither a joiner nor holds an operator, such as "1" or "(", gives kNoOperator. A
// joiner needs two values already built, so "&" after a single comparison gives kMissingOperand.
TEST(Condition, RefusesMissingOperatorsAndJoinersWithoutTwoValues) {
  Build({"topic=1", "1", "-"}, ConditionFault::kNoOperator);
  Build({"topic=1", "("}, ConditionFault::kNoOperator);
  Build({"topic=1", "&"}, ConditionFault::kMissingOperand);
  Build({"&", "topic=1"}, ConditionFault::kMissingOperand);
  Build({"a=1", "b=2", "&", "&"}, ConditionFault::kMissingOperand);
  // Every comparison is parsed before the joiners are checked.
  Build({"a=1", "&", "b"}, ConditionFault::kNoOperator);
}

// The at argument receives the first failing comparison. For example, "b==1" splits at its first
// "=" and leaves "=1", which is no number. "a=1and" is refused here even though atof would read it
// as 1.
TEST(Condition, RefusesAComparisonWithNoNumberNamingTheFirst) {
  struct Case {
    std::vector<std::string> tokens;
    ConditionFault fault;
    int at;
  };
  const Case cases[] = {
      {{"a=1", "b==1", "&", "c=x", "&"}, ConditionFault::kNotANumber, 2},
      {{"a=<3"}, ConditionFault::kNotANumber, 1},
      {{"a="}, ConditionFault::kNotANumber, 1},
      {{"a=1and"}, ConditionFault::kNotANumber, 1},
      {{"a=1e5", "b<.5", "|"}, ConditionFault::kNone, 0},
      // No operator at all outweighs a number that is none.
      {{"a=x", "1", "-"}, ConditionFault::kNoOperator, 0},
  };
  for (const Case& c : cases) {
    std::vector<std::string> rPolish{""};
    rPolish.insert(rPolish.end(), c.tokens.begin(), c.tokens.end());
    Condition condition;
    int at = 0;
    EXPECT_EQ(BuildCondition(rPolish, static_cast<int>(c.tokens.size()), condition, &at), c.fault)
        << c.tokens[0];
    EXPECT_EQ(at, c.at) << c.tokens[0];
  }
}

TEST(Condition, EvaluatesInPostfixOrderAndTheTopValueDecides) {
  // a=1 & (b=1 | c=1), as from "a=1 and b=1 or c=1".
  const Condition condition = Build({"a=1", "b=1", "c=1", "|", "&"}, ConditionFault::kNone);
  // The count covers only the comparisons, not the joiners.
  ASSERT_EQ(condition.count(), 3);
  // Bits 0 to 7 cover every true and false combination of the three comparisons.
  for (int bits = 0; bits < 8; ++bits) {
    const bool a = bits & 1, b = bits & 2, c = bits & 4;
    const std::vector<float> x{0.0f, a ? 1.0f : 0.0f, b ? 1.0f : 0.0f, c ? 1.0f : 0.0f};
    EXPECT_EQ(Evaluate(condition, x), a && (b || c)) << bits;
  }
  // "(a=1)(b=2)" leaves two values; the top one decides.
  const Condition twoValues = Build({"a=1", "b=2"}, ConditionFault::kNone);
  // With x[1]=0 and x[2]=2, a=1 fails and b=2 holds; b is on top, so the result is true.
  EXPECT_TRUE(Evaluate(twoValues, {0.0f, 0.0f, 2.0f}));
  EXPECT_FALSE(Evaluate(twoValues, {0.0f, 1.0f, 0.0f}));
}

}  // namespace
