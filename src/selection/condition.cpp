#include "selection/condition.h"

#include "input/number_text.h"
#include "selection/comparison.h"

namespace {

bool IsJoiner(const std::string& token) { return token == "&" || token == "|"; }

}  // namespace

ConditionFault BuildCondition(const std::vector<std::string>& rPolish, int n,
                              zlevo::Condition& condition, int* faultAt) {
  condition = zlevo::Condition{};
  int notANumber = 0;  // the first comparison whose number is none
  std::string number;
  for (int t = 1; t <= n; ++t) {
    const std::string& token = rPolish[t];
    condition.tokens.push_back(token);
    if (IsJoiner(token)) {
      condition.comparisonAt.push_back(0);
      continue;
    }
    zlevo::Comparison comparison;
    if (!ParseComparison(token, comparison, &number)) return ConditionFault::kNoOperator;
    // atof would read "=1" (from topic==1) or "1and" as a number and
    // quietly compare with 0 or 1.
    if (notANumber == 0 && !IsNumberText(number)) notANumber = t;
    condition.comparisons.push_back(comparison);
    condition.comparisonAt.push_back(condition.count());
  }
  if (notANumber != 0) {
    if (faultAt) *faultAt = notANumber;
    return ConditionFault::kNotANumber;
  }
  // Dry run: count the values on the truth stack.
  int depth = 0;
  for (int t = 1; t <= n; ++t) {
    if (condition.comparisonAt[t] != 0) {
      ++depth;
    } else if (depth < 2) {
      return ConditionFault::kMissingOperand;
    } else {
      --depth;
    }
  }
  return ConditionFault::kNone;
}

bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x,
              std::vector<unsigned char>& stack) {
  // Truth values as bytes on a stack the caller keeps: a case is decided
  // once per case of the file, so this loop runs cases times tokens.
  stack.clear();
  for (std::size_t t = 1; t < condition.tokens.size(); ++t) {
    const int c = condition.comparisonAt[t];
    if (c != 0) {
      const zlevo::Comparison& comparison = condition.comparisons[c];
      stack.push_back(Holds(comparison.op, x[c], comparison.v) ? 1 : 0);
      continue;
    }
    const unsigned char right = stack.back();
    stack.pop_back();
    unsigned char& left = stack.back();
    left = condition.tokens[t][0] == '&' ? (left & right) : (left | right);
  }
  // Left-over values (as from "(a=1)(b=2)"): the one on top decides.
  return !stack.empty() && stack.back() != 0;
}

bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x) {
  std::vector<unsigned char> stack;
  return Evaluate(condition, x, stack);
}
