/*
 * Maps a file's lowered column labels to the roles a reading needs, then checks that the label,
 * date and value roles each found one. Columns count from 1, so 0 in a role means no column was
 * named for it.
 */
#include "input/column_roles.h"

#include <string_view>
#include <vector>

namespace zlevo {

ColumnRoles FindColumnRoles(const std::vector<std::string>& columns) {
  struct Role {
    std::vector<std::string_view> names;
    int ColumnRoles::*column;
  };
  static const Role kRoles[] = {
      {{"variable", "varname"}, &ColumnRoles::label},
      {{"date"}, &ColumnRoles::date},
      {{"value", "index", "dlpct", "pctleft"}, &ColumnRoles::value},
      {{"n", "ncases"}, &ColumnRoles::count},
  };
  ColumnRoles roles;
  // Entry 0 of the labels is unused, so the scan starts at 1. A later column with a role's name
  // overwrites an earlier one, so with both value and index the rightmost wins.
  for (std::size_t i = 1; i < columns.size(); ++i) {
    for (const Role& role : kRoles) {
      for (std::string_view name : role.names) {
        if (columns[i] == name) roles.*role.column = static_cast<int>(i);
      }
    }
  }
  return roles;
}

}  // namespace zlevo

zlevo::Error MissingRole(const zlevo::ColumnRoles& roles, const std::string& fileName) {
  const struct {
    int column;
    const char* role;
  } required[] = {{roles.label, "the series label (variable or varname)"},
                  {roles.date, "the date (date)"},
                  {roles.value, "the value (value, index, dlpct or pctleft)"}};
  for (const auto& r : required) {
    if (r.column == 0) {
      return zlevo::Error(zlevo::Errc::kMissingColumn,
                          "No column of " + fileName + " is named for " + r.role);
    }
  }
  return {};
}
