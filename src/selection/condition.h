// A selection condition in postfix order, ready to decide cases.
#pragma once

#include <vector>
#include <string>

#include "selection/comparison.h"

struct Condition {
  std::vector<std::string> tokens{""};      // tokens 1..n
  std::vector<int> comparisonAt{0};         // token -> its comparison, 0 for a joiner
  std::vector<Comparison> comparisons{{}};  // comparisons 1..count, in token order

  int count() const { return static_cast<int>(comparisons.size()) - 1; }
};

enum class ConditionFault {
  kNone,
  kNoOperator,      // a comparison holds none of the six operators
  kMissingOperand,  // a joiner finds fewer than two values to join
};

// Parses rPolish[1..n]: "&" and "|" are joiners, every other token a
// comparison. A dry run of the evaluation checks that every joiner has two
// values, so a bad sequence is refused before any case is decided.
ConditionFault BuildCondition(const std::vector<std::string>& rPolish, int n, Condition& condition);

// Truth of the condition when comparison c compares the value x[c]. The
// condition must have been built without fault.
bool Evaluate(const Condition& condition, const std::vector<float>& x);
