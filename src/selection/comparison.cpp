/*
 * Splits a comparison such as topic<=3 at an operator from a fixed table, decides whether a value
 * satisfies an operator, and finds a column by name ignoring case. ParseComparison tries the table
 * in order and takes the first operator it finds anywhere in the text.
 */
#include "selection/comparison.h"

#include <cstdlib>

#include "selection/trim.h"
#include "text/ascii.h"

namespace {

using namespace zlevo;

struct Operator {
  int code;
  const char* text;
};

// The order matters: each two-character operator comes before the one-character operators it
// contains. For "x>=2", "<>" and "<=" are not found, ">=" is found at 1, and the name becomes "x"
// with number "2" rather than splitting at ">".
constexpr Operator kOperators[] = {
    {kOpNotEqual, "<>"}, {kOpLessEqual, "<="}, {kOpGreaterEqual, ">="},
    {kOpEqual, "="},     {kOpLess, "<"},       {kOpGreater, ">"},
};

}  // namespace

bool ParseComparison(const std::string& text, zlevo::Comparison& comparison,
                     std::string* numberText) {
  for (const Operator& op : kOperators) {
    const std::string opText = op.text;
    // This is the first occurrence of this operator only; an earlier-listed operator found later
    // in the text still wins.
    const std::size_t at = text.find(opText);
    if (at == std::string::npos) continue;
    comparison.op = op.code;
    comparison.name = Trim(text.substr(0, at));
    // The operator's length is skipped, so "a<>5" yields "5" and not ">5".
    const std::string number = Trim(text.substr(at + opText.size()));
    // The C library's reading: the longest leading number, 0 when none.
    comparison.v = static_cast<float>(std::atof(number.c_str()));
    if (numberText) *numberText = number;
    return true;
  }
  return false;
}

bool Holds(int op, float x, float v) {
  // IEEE comparisons are false with a NaN on either side, except !=.
  switch (op) {
    case kOpNotEqual: return x != v;
    case kOpLessEqual: return x <= v;
    case kOpGreaterEqual: return x >= v;
    case kOpEqual: return x == v;
    case kOpLess: return x < v;
    case kOpGreater: return x > v;
    // An unknown code never holds.
    default: return false;
  }
}

int FindColumn(const std::string& name, const std::vector<std::string>& columns) {
  const std::string wanted = Lowered(name);
  // Index 0 is skipped, so 0 can mean "not found"; with duplicate names the lowest column wins.
  for (std::size_t c = 1; c < columns.size(); ++c) {
    if (Lowered(columns[c]) == wanted) return static_cast<int>(c);
  }
  return 0;
}
