/*
 * Settles which column holds the series label, date, value and case count for one run. It first
 * takes the roles found by name, then any given with --columns. A value column of bare row numbers
 * is dropped. The dialog then asks for every role still empty, and each failure is turned into an
 * exit status. ShowColumnRoles prints the result, with ? for a role whose column is out of range.
 */
#include "shell/choose_roles.h"

#include "shell/column_roles_dialog.h"
#include "shell/exit_status.h"
#include "shell/scripted_columns.h"
#include "text/ascii.h"

namespace {

// Valid columns run from 1 to size - 1, because entry 0 of `columns` is no column.
bool InColumns(int column, const std::vector<std::string>& columns) {
  return column >= 1 && static_cast<std::size_t>(column) < columns.size();
}

}  // namespace

int ChooseColumnRoles(const RunState& state, const std::vector<std::string>& columns,
                      const std::function<bool(int)>& holdsRowNumbers, bool askCount,
                      std::istream& in, std::ostream& out, zlevo::ColumnRoles& roles) {
  roles = zlevo::FindColumnRoles(columns);
  // Kept so that the row-number test below applies only to a value column that the names chose and
  // --columns left alone.
  const zlevo::ColumnRoles byName = roles;
  if (state.script.columns) {
    std::string fault;
    if (!NameColumnRoles(*state.script.columns, columns, roles, fault)) {
      out << "\n" << fault << "\n";
      return kExitBadOption;
    }
  }
  // Row numbers give a Mood of the row numbers: a value column is only
  // taken by its name when it holds something else.
  if (roles.value != 0 && roles.value == byName.value &&
      (!state.script.columns || state.script.columns->value.empty()) &&
      holdsRowNumbers(roles.value)) {
    const std::string name = EscapeControls(columns[static_cast<std::size_t>(roles.value)]);
    out << "\nColumn " << name
        << " holds nothing but the row numbers (as the index pandas writes), not values";
    // When the input came from the command line the run ends here. Otherwise the value role is
    // cleared to 0 so the dialog below asks for it.
    if (state.script.input) {
      out << "; name the column of the values with --columns value=NAME.\n";
      return kExitBadOption;
    }
    out << "; it is not taken for the values.\n";
    roles.value = 0;
  }
  const zlevo::Error asked = AskColumnRoles(columns, roles, askCount, in, out);
  // AskColumnRoles fails only with kInputEnded or kCancelled. The end of input gets its own
  // status.
  if (asked.code == zlevo::Errc::kInputEnded) {
    out << "\nInput ended while waiting for an answer.\n";
    return kExitInputEnded;
  }
  // The remaining failure is the answer "cancel".
  if (asked) {
    out << "\nReading " << state.inFileName << " cancelled.\n";
    return kExitReadAbort;
  }
  return 0;
}

void ShowColumnRoles(const std::vector<std::string>& columns, const zlevo::ColumnRoles& roles,
                     std::ostream& out) {
  auto name = [&columns](int column) {
    return InColumns(column, columns) ? EscapeControls(columns[static_cast<std::size_t>(column)])
                                      : std::string("?");
  };
  out << "Column roles: label=" << name(roles.label) << ", date=" << name(roles.date)
      << ", value=" << name(roles.value);
  // A case count outside 1..K, which the dialog's answer can leave, means every record counts the
  // same.
  if (InColumns(roles.count, columns)) {
    out << ", cases=" << name(roles.count) << "\n";
  } else {
    out << "; no column of case counts (each record counts 1000 cases)\n";
  }
}
