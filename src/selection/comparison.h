// One comparison of a selection condition: a column name, an operator and a
// number, such as topic<=3.
#pragma once

#include <string>
#include <vector>

#include "zlevo/select.h"

// Finds the first operator of the table (zlevo::CompareOp) that occurs
// anywhere in `text`, at its first occurrence, and splits the text there;
// the number is the C library's atof of what follows (0 when that is no
// number), the text itself goes to `numberText` when given. False when no
// operator occurs.
bool ParseComparison(const std::string& text, zlevo::Comparison& comparison,
                     std::string* numberText = nullptr);

// Whether x `op` v holds. A NaN on either side (a missing value) only
// satisfies "<>".
bool Holds(int op, float x, float v);

// The column 1..K (columns[0] unused) whose name equals `name` ignoring
// case (the first such), or 0.
int FindColumn(const std::string& name, const std::vector<std::string>& columns);
