// Which column of a Stata file gives each record's series label, date, value
// and case count.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct ColumnRoles {
  // Column numbers; 0 (or any number outside 1..K) means no column.
  int label = 0;
  int date = 0;
  int value = 0;
  int count = 0;
};

enum class RolesOutcome {
  kAssigned,
  kInputEnded,  // standard input ended while a question waited
  kCancelled,   // the user answered "cancel"
};

// Matches the (lowered) labels 1..K against the role names, the last match
// winning, and asks on the console for every role left without a column:
// the series label, date and value again until a number 1..K is given, the
// case count once (a number outside 1..K: no case counts). The answer
// "cancel" (any case) aborts, as the question offers.
RolesOutcome AssignColumnRoles(const std::vector<std::string>& labels, std::istream& in,
                               std::ostream& out, ColumnRoles& roles);

// The leading whole number of a word as the C library's atoi reads it (0 when
// there is none), held within the range of int.
int LeadingInt(std::string_view word);
