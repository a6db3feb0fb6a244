#include "selection/condition.h"

#include "selection/comparison.h"

namespace {

bool IsJoiner(const std::string& token) { return token == "&" || token == "|"; }

}  // namespace

ConditionFault BuildCondition(const std::vector<std::string>& rPolish, int n,
                              zlevo::Condition& condition) {
  condition = zlevo::Condition{};
  for (int t = 1; t <= n; ++t) {
    const std::string& token = rPolish[t];
    condition.tokens.push_back(token);
    if (IsJoiner(token)) {
      condition.comparisonAt.push_back(0);
      continue;
    }
    zlevo::Comparison comparison;
    if (!ParseComparison(token, comparison)) return ConditionFault::kNoOperator;
    condition.comparisons.push_back(comparison);
    condition.comparisonAt.push_back(condition.count());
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

bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x) {
  std::vector<bool> stack;
  stack.reserve(condition.tokens.size());
  for (std::size_t t = 1; t < condition.tokens.size(); ++t) {
    const int c = condition.comparisonAt[t];
    if (c != 0) {
      const zlevo::Comparison& comparison = condition.comparisons[c];
      stack.push_back(Holds(comparison.op, x[c], comparison.v));
      continue;
    }
    const bool right = stack.back();
    stack.pop_back();
    const bool left = stack.back();
    stack.back() = condition.tokens[t] == "&" ? (left && right) : (left || right);
  }
  // Left-over values (as from "(a=1)(b=2)"): the one on top decides.
  return !stack.empty() && stack.back();
}
