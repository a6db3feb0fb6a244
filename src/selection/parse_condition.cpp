/*
 * Turns condition text into a Condition by converting it to postfix and then building it, mapping
 * each fault to an Error with its own message. For a built condition, it also finds the first
 * comparison naming no column and maps each comparison to its column number. A caller checks
 * UnknownColumn before using ConditionColumns, whose 0 entries mark unknown names.
 */
#include <string>
#include <vector>

#include "selection/comparison.h"
#include "selection/condition.h"
#include "selection/reverse_polish.h"
#include "text/ascii.h"
#include "zlevo/select.h"

namespace zlevo {

Expected<Condition> ParseCondition(std::string_view text) {
  Expected<std::vector<std::string>> rPolish = ReversePolish(std::string(text));
  if (!rPolish) return rPolish.error();
  // Entry 0 of the postfix list is not a token, so a list of size 1 gives n = 0.
  const int n = static_cast<int>(rPolish->size()) - 1;
  const Error notFound(Errc::kBadCondition, "condition not found");
  if (n == 0) return notFound;  // only parentheses, as "( )"
  Condition condition;
  int faultAt = 0;
  // faultAt is set only for kNotANumber; it names the first token whose number failed.
  switch (BuildCondition(*rPolish, n, condition, &faultAt)) {
    case ConditionFault::kNone:
      return condition;
    case ConditionFault::kNoOperator:
      return notFound;
    case ConditionFault::kNotANumber: {
      // The faulty token is parsed again only to recover its number text for the message.
      // BuildCondition already found an operator in it.
      const std::string& token = (*rPolish)[static_cast<std::size_t>(faultAt)];
      Comparison comparison;
      std::string number;
      ParseComparison(token, comparison, &number);
      return Error(Errc::kBadCondition,
                   "In the condition {" + std::string(text) + "}, the comparison " + token +
                       " compares with \"" + number +
                       "\", which is no number (write a number without a sign, as in topic<10).");
    }
    // This falls through to the message after the switch.
    case ConditionFault::kMissingOperand:
      break;
  }
  return Error(Errc::kBadCondition,
               "The condition {" + std::string(text) +
                   "} cannot be evaluated: \"and\" and \"or\" need a comparison on each side.");
}

Error UnknownColumn(const Condition& condition, const std::vector<std::string>& columns) {
  // Only the first unknown name in token order is reported, followed by every column 1..K passed
  // through EscapeControls.
  for (std::size_t t = 1; t < condition.tokens.size(); ++t) {
    const int c = condition.comparisonAt[t];
    if (c == 0 || FindColumn(condition.comparisons[c].name, columns) != 0) continue;
    std::string message = "The comparison " + condition.tokens[t] + " names " +
                          condition.comparisons[c].name + ", which is no column; the columns are:";
    for (std::size_t k = 1; k < columns.size(); ++k) {
      message += (k == 1 ? " " : ", ") + EscapeControls(columns[k]);
    }
    return Error(Errc::kBadCondition, message + ".");
  }
  // A default Error reports no fault; SelectCases tests it as false.
  return {};
}

std::vector<int> ConditionColumns(const Condition& condition,
                                  const std::vector<std::string>& columns) {
  // Entry 0 is unused, and 0 marks a name that is no column.
  std::vector<int> found(static_cast<std::size_t>(condition.count()) + 1, 0);
  for (int c = 1; c <= condition.count(); ++c) {
    found[c] = FindColumn(condition.comparisons[c].name, columns);
  }
  return found;
}

}  // namespace zlevo
