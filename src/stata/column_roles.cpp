/*
 * Gives each of the four roles a column of the Stata file. Labels 1..K are matched against each
 * role's names, and a role left unmatched is asked for on the console, again and again for a
 * required role until a valid number comes. LeadingInt reads each answer, and IsCancel lets the
 * word cancel end the dialog in any case.
 */
#include "stata/column_roles.h"

#include <cctype>
#include <climits>

#include "shell/console.h"

namespace {

struct Role {
  const char* dialogName;
  std::vector<std::string_view> names;
  // Points at the ColumnRoles field that a match or an answer fills.
  int ColumnRoles::*column;
};

const Role kRoles[] = {
    {"variable", {"variable", "varname"}, &ColumnRoles::label},
    {"date", {"date"}, &ColumnRoles::date},
    {"value", {"value", "index", "dlpct", "pctleft"}, &ColumnRoles::value},
    {"n", {"n", "ncases"}, &ColumnRoles::count},
};

bool IsCancel(std::string_view word) {
  constexpr std::string_view kCancel = "cancel";
  if (word.size() != kCancel.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(word[i])) != kCancel[i]) return false;
  }
  return true;
}

}  // namespace

int LeadingInt(std::string_view word) {
  std::size_t i = 0;
  while (i < word.size() && (word[i] == ' ' || (word[i] >= '\t' && word[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) negative = word[i++] == '-';
  long long value = 0;
  for (; i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
    value = value * 10 + (word[i] - '0');
    // Capping at INT_MAX + 1 stops overflow on long digit strings and still lets a minus sign
    // reach INT_MIN; a positive capped value is brought back to INT_MAX below.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

RolesOutcome AssignColumnRoles(const std::vector<std::string>& labels, std::istream& in,
                               std::ostream& out, ColumnRoles& roles) {
  roles = ColumnRoles{};
  // labels[0] is skipped because columns are numbered from 1; an empty list gives K of -1, so no
  // loop over labels runs.
  const int K = static_cast<int>(labels.size()) - 1;
  bool found[4] = {};
  for (int i = 1; i <= K; ++i) {
    for (int r = 0; r < 4; ++r) {
      for (std::string_view name : kRoles[r].names) {
        if (labels[i] == name) {
          roles.*kRoles[r].column = i;
          found[r] = true;
        }
      }
    }
  }
  for (int r = 0; r < 4; ++r) {
    if (found[r]) continue;
    // The series label, date and value cannot do without a column; the case
    // count can (0 or any other number outside the list: every record weighs
    // the same). A file without columns has none to offer, so its answer is
    // taken as it stands.
    const bool required = r < 3 && K >= 1;
    for (;;) {
      out << "ZLevo64 did not find a column label for " << kRoles[r].dialogName
          << ". enter a number from this list or cancel to abort:";
      for (int i = 1; i <= K; ++i) out << i << "  " << labels[i] << "\n";
      std::string word;
      if (ReadWord(in, out, word) == Answer::kEnded) return RolesOutcome::kInputEnded;
      if (IsCancel(word)) return RolesOutcome::kCancelled;
      // A word without leading digits, such as "x", reads as 0, which a required role turns away.
      const int column = LeadingInt(word);
      if (!required || (column >= 1 && column <= K)) {
        roles.*kRoles[r].column = column;
        break;
      }
      out << "Please enter a column number from 1 to " << K << ".\n";
    }
  }
  return RolesOutcome::kAssigned;
}
