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

// Truth of the condition when comparison c compares the value x[c]. The
// condition must have been built without fault.
bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x);
// The same with a stack of the caller's, used again from case to case.
bool Evaluate(const zlevo::Condition& condition, const std::vector<float>& x,
              std::vector<unsigned char>& stack);
