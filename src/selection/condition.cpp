/*
 * Turns postfix tokens into a Condition, checks them, and decides cases with a stack of truth
 * values. BuildCondition records each token together with its comparisonAt entry: 0 for a joiner,
 * otherwise the comparison's number. A dry run then rejects any joiner that lacks two operands.
 * CaseDecider copies the steps, operators and numbers once, so that Decide can be run for each
 * case without reparsing. Evaluate builds a decider for a single call.
 */
#include "selection/condition.h"

#include "input/number_text.h"
#include "selection/comparison.h"

namespace {

bool IsJoiner(const std::string& token) { return token == "&" || token == "|"; }

}  // namespace

ConditionFault BuildCondition(const std::vector<std::string>& rPolish, int n,
                              zlevo::Condition& condition, int* faultAt) {
  condition = zlevo::Condition{};
  // Scanning goes on past a bad number, so a later token with no operator still returns
  // kNoOperator first.
  int notANumber = 0;  // the first comparison whose number is none
  std::string number;
  // Tokens are read from 1; entry 0 of rPolish is not read.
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
    // The comparison's number is recorded here; the decider later uses it to index its operators,
    // numbers and x.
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

CaseDecider::CaseDecider(const zlevo::Condition& condition)
    : ops_(condition.comparisons.size()), numbers_(condition.comparisons.size()) {
  steps_.reserve(condition.tokens.size());
  for (std::size_t t = 1; t < condition.tokens.size(); ++t) {
    const int c = condition.comparisonAt[t];
    // Comparisons become positive steps and joiners negative ones. Any joiner other than "&"
    // becomes kOr.
    steps_.push_back(c != 0 ? c : condition.tokens[t] == "&" ? kAnd : kOr);
  }
  for (std::size_t c = 1; c < condition.comparisons.size(); ++c) {
    ops_[c] = condition.comparisons[c].op;
    numbers_[c] = condition.comparisons[c].v;
  }
  stack_.reserve(steps_.size());
}

bool CaseDecider::Decide(const std::vector<float>& x) {
  stack_.clear();
  for (const int step : steps_) {
    if (step > 0) {
      // x must have an entry for every comparison number, because x[step] is read by that number.
      stack_.push_back(Holds(ops_[step], x[step], numbers_[step]) ? 1 : 0);
      continue;
    }
    // The pop needs two values on the stack, which the dry run in BuildCondition has checked.
    const unsigned char right = stack_.back();
    stack_.pop_back();
    unsigned char& left = stack_.back();
    // The values are 0 or 1, so bitwise & and | give the logical result, and both sides are always
    // computed.
    left = step == kAnd ? (left & right) : (left | right);
  }
  // Left-over values (as from "(a=1)(b=2)"): the one on top decides.
  return !stack_.empty() && stack_.back() != 0;
}

bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x) {
  return CaseDecider(condition).Decide(x);
}
