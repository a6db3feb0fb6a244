// Building a condition from its postfix tokens, and deciding a case by it.
#pragma once

#include <string>
#include <vector>

#include "zlevo/select.h"

enum class ConditionFault {
  kNone,
  kNoOperator,      // a comparison holds none of the six operators
  kNotANumber,      // a comparison compares with text that is no number
  kMissingOperand,  // a joiner finds fewer than two values to join
};

// Parses rPolish[1..n]: "&" and "|" are joiners, every other token a
// comparison, which must hold an operator and then a number. A dry run of
// the evaluation checks that every joiner has two values, so a bad sequence
// is refused before any case is decided. For kNotANumber `faultAt` (when
// given) receives the token at fault.
ConditionFault BuildCondition(const std::vector<std::string>& rPolish, int n,
                              zlevo::Condition& condition, int* faultAt = nullptr);

// A condition ready to decide case after case: its tokens as steps (the
// number of a comparison, or a joiner) beside the operators and numbers of
// its comparisons, so that deciding one case of a long condition walks a few
// small tables. The condition must have been built without fault.
class CaseDecider {
 public:
  explicit CaseDecider(const zlevo::Condition& condition);
  // Truth of the condition when comparison c compares the value x[c]: in
  // postfix order, the value left on top deciding.
  bool Decide(const std::vector<float>& x);

 private:
  static constexpr int kAnd = -1;
  static constexpr int kOr = -2;
  std::vector<int> steps_;       // comparison 1..count, kAnd or kOr
  std::vector<int> ops_;         // by comparison, entry 0 unused
  std::vector<float> numbers_;   // by comparison, entry 0 unused
  std::vector<unsigned char> stack_;
};

// Truth of the condition when comparison c compares the value x[c].
bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x);
