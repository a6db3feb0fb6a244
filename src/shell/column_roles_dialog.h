// The question for the columns of a csv or Stata file that no name gave a
// role.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "zlevo/error.h"
#include "zlevo/read.h"

// Asks for every role still without a column (0), in the order series
// label, date, value, case count, listing the columns (`columns` 1..K): the
// label, date and value again until a number 1..K is given, the case count
// once when `askCount` (a number outside 1..K: every record counts the
// same). A number is
// read as the C library's atoi reads it. Fails with kCancelled when the
// answer is "cancel" (any case), as the question offers, and kInputEnded
// when standard input ends.
zlevo::Error AskColumnRoles(const std::vector<std::string>& columns, zlevo::ColumnRoles& roles,
                            bool askCount, std::istream& in, std::ostream& out);
