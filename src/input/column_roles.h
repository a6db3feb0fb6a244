// Roles that a reading cannot do without.
#pragma once

#include <string>

#include "zlevo/error.h"
#include "zlevo/read.h"

// kMissingColumn naming the first of the label, date and value that has no
// column ("No column of <file> is named for the date (date)"), else no error.
zlevo::Error MissingRole(const zlevo::ColumnRoles& roles, const std::string& fileName);
