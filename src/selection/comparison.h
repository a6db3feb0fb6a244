// One comparison of a selection condition: a column name, an operator and a
// number, such as topic<=3.
#pragma once

#include <string>
#include <vector>

// Operator codes in the order the operators are searched for: the two-
// character ones first, so "<=" is not taken for "<".
enum CompareOp : int {
  kOpNotEqual = 1,  // <>
  kOpLessEqual,     // <=
  kOpGreaterEqual,  // >=
  kOpEqual,         // =
  kOpLess,          // <
  kOpGreater,       // >
};

struct Comparison {
  int op = 0;         // CompareOp
  std::string name;   // as typed, trimmed
  float v = 0.0f;     // the number
};

// Finds the first operator of the table that occurs anywhere in `text`, at
// its first occurrence, and splits the text there. False when none occurs.
bool ParseComparison(const std::string& text, Comparison& comparison);

// Whether x `op` v holds. A NaN on either side (a Stata missing value) only
// satisfies "<>".
bool Holds(int op, float x, float v);

// Column number 1..nCol whose label equals `name` ignoring case (the first
// such), or 0.
int FindColumn(const std::string& name, const std::vector<std::string>& colLabel, int nCol);
