// The roles of a csv or Stata file's columns for one run of the dialog
// program, and what it shows of them.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "shell/run_state.h"
#include "zlevo/read.h"

// Roles by the columns' names (`columns` 1..K, small letters), those named
// with --columns instead; a value column taken by its name that holds
// nothing but the row numbers (`holdsRowNumbers`, as pandas' index) is not
// taken: the dialog asks for the value instead, a run whose input was named
// on the command line ends. Then the question for every role still without
// a column; `askCount` asks for the case count too (Stata files). Returns 0,
// or the status that ends the run: kExitBadOption (a --columns name that is
// no column, row numbers for values with options), kExitInputEnded, or
// kExitReadAbort (the answer "cancel").
int ChooseColumnRoles(const RunState& state, const std::vector<std::string>& columns,
                      const std::function<bool(int)>& holdsRowNumbers, bool askCount,
                      std::istream& in, std::ostream& out, zlevo::ColumnRoles& roles);

// The line that says which column took each role.
void ShowColumnRoles(const std::vector<std::string>& columns, const zlevo::ColumnRoles& roles,
                     std::ostream& out);
