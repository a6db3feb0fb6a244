#include <string>
#include <vector>

#include "selection/comparison.h"
#include "selection/condition.h"
#include "selection/reverse_polish.h"
#include "zlevo/select.h"

namespace zlevo {

Expected<Condition> ParseCondition(std::string_view text) {
  Expected<std::vector<std::string>> rPolish = ReversePolish(std::string(text));
  if (!rPolish) return rPolish.error();
  const int n = static_cast<int>(rPolish->size()) - 1;
  const Error notFound(Errc::kBadCondition, "condition not found");
  if (n == 0) return notFound;  // only parentheses, as "( )"
  Condition condition;
  switch (BuildCondition(*rPolish, n, condition)) {
    case ConditionFault::kNone:
      return condition;
    case ConditionFault::kNoOperator:
      return notFound;
    case ConditionFault::kMissingOperand:
      break;
  }
  return Error(Errc::kBadCondition,
               "The condition {" + std::string(text) +
                   "} cannot be evaluated: \"and\" and \"or\" need a comparison on each side.");
}

std::vector<int> ConditionColumns(const Condition& condition,
                                  const std::vector<std::string>& columns) {
  std::vector<int> found(static_cast<std::size_t>(condition.count()) + 1, 0);
  for (int c = 1; c <= condition.count(); ++c) {
    found[c] = FindColumn(condition.comparisons[c].name, columns);
  }
  return found;
}

}  // namespace zlevo
