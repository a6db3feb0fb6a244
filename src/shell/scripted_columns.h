// --columns: the columns of a csv or Stata file named for the roles, as in
// "label=question,date=fielded,value=pct,cases=n".
#pragma once

#include <string>
#include <vector>

#include "shell/run_state.h"
#include "zlevo/read.h"

// Reads the option's text: role=NAME pairs joined by commas, the roles
// label, date, value and cases (any letter case), each at most once, every
// name not empty (blanks around it dropped). False, with `fault` saying
// what is wrong, otherwise.
bool ParseScriptedColumns(const std::string& text, ScriptedColumns& columns, std::string& fault);

// Gives each role that --columns names its column among `columns` (1..K,
// small letters), matching without letter case; the other roles keep what
// they have. False, with `fault` naming the first name that is no column
// and listing the columns, otherwise.
bool NameColumnRoles(const ScriptedColumns& named, const std::vector<std::string>& columns,
                     zlevo::ColumnRoles& roles, std::string& fault);
