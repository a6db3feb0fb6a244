/*
 * Parses the --columns option into one name per role, then resolves those names against a file's
 * column labels. Both functions walk the same kRoles table, whose member pointers tie each role's
 * name to its field in ScriptedColumns and to its index in ColumnRoles, so both handle the roles
 * in the table's order.
 */
#include "shell/scripted_columns.h"

#include "text/ascii.h"

namespace {

// Each row holds the lower-case role text matched against the option, plus member pointers used to
// read or write that role's field in either struct.
struct Role {
  const char* name;
  std::string ScriptedColumns::*text;
  int zlevo::ColumnRoles::*column;
};

constexpr Role kRoles[] = {
    {"label", &ScriptedColumns::label, &zlevo::ColumnRoles::label},
    {"date", &ScriptedColumns::date, &zlevo::ColumnRoles::date},
    {"value", &ScriptedColumns::value, &zlevo::ColumnRoles::value},
    {"cases", &ScriptedColumns::cases, &zlevo::ColumnRoles::count},
};

// Trims spaces and tabs at both ends; an all-blank text yields an empty string, which callers
// treat as a missing role or name.
std::string WithoutBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

}  // namespace

bool ParseScriptedColumns(const std::string& text, ScriptedColumns& columns, std::string& fault) {
  // The result is reset first, so the twice-named check below sees only roles from this text.
  columns = ScriptedColumns{};
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // Each piece runs up to the next comma, or to the end for the last piece; "label=a,,date=b"
    // and a trailing comma both give an empty piece, which is refused.
    const std::string pair =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const std::size_t equals = pair.find('=');
    const std::string role = Lowered(WithoutBlanks(pair.substr(0, equals)));
    const std::string name =
        equals == std::string::npos ? "" : WithoutBlanks(pair.substr(equals + 1));
    const Role* found = nullptr;
    for (const Role& r : kRoles) {
      if (role == r.name) found = &r;
    }
    // A piece without '=' gives an empty name and is refused here, the same as an unknown role.
    if (found == nullptr || name.empty()) {
      fault = "\"" + pair + "\" is not ROLE=NAME with a role label, date, value or cases";
      return false;
    }
    // Names are never stored empty, so a non-empty field means the role was already seen.
    if (!(columns.*found->text).empty()) {
      fault = "the role " + role + " is named twice";
      return false;
    }
    columns.*found->text = name;
    if (comma == std::string::npos) return true;
    start = comma + 1;
  }
}

bool NameColumnRoles(const ScriptedColumns& named, const std::vector<std::string>& columns,
                     zlevo::ColumnRoles& roles, std::string& fault) {
  for (const Role& r : kRoles) {
    const std::string& name = named.*r.text;
    if (name.empty()) continue;
    int found = 0;
    // The loop stops at the first match, so of two columns that differ only in letter case, the
    // lower-numbered one wins.
    for (std::size_t c = 1; c < columns.size() && found == 0; ++c) {
      if (Lowered(columns[c]) == Lowered(name)) found = static_cast<int>(c);
    }
    if (found == 0) {
      fault = "--columns " + std::string(r.name) + "=" + EscapeControls(name) +
              ": no column has that name; the columns are:";
      for (std::size_t c = 1; c < columns.size(); ++c) {
        fault += (c == 1 ? " " : ", ") + EscapeControls(columns[c]);
      }
      return false;
    }
    // Only named roles are written; found is at least 1 here because entry 0 is never searched.
    roles.*r.column = found;
  }
  return true;
}
