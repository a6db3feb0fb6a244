#include "shell/column_roles_dialog.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "shell/console.h"
#include "text/ascii.h"

zlevo::Error AskColumnRoles(const std::vector<std::string>& columns, zlevo::ColumnRoles& roles,
                            bool askCount, std::istream& in, std::ostream& out) {
  struct Role {
    const char* dialogName;
    int zlevo::ColumnRoles::*column;
  };
  static const Role kRoles[] = {
      {"variable", &zlevo::ColumnRoles::label},
      {"date", &zlevo::ColumnRoles::date},
      {"value", &zlevo::ColumnRoles::value},
      {"n", &zlevo::ColumnRoles::count},
  };
  const int K = static_cast<int>(columns.size()) - 1;
  for (int r = 0; r < 4; ++r) {
    int& column = roles.*kRoles[r].column;
    if (column != 0 || (r == 3 && !askCount)) continue;
    // The series label, date and value cannot do without a column; the case
    // count can. A file without columns has none to offer, so its answer is
    // taken as it stands.
    const bool required = r < 3 && K >= 1;
    for (;;) {
      out << "ZLevo64 did not find a column label for " << kRoles[r].dialogName
          << ". enter a number from this list or cancel to abort:";
      for (int i = 1; i <= K; ++i) out << i << "  " << EscapeControls(columns[i]) << "\n";
      std::string word;
      if (ReadWord(in, out, word) == Answer::kEnded) {
        return zlevo::Error(zlevo::Errc::kInputEnded, "Input ended while waiting for an answer.");
      }
      if (Lowered(word) == "cancel") return zlevo::Error(zlevo::Errc::kCancelled, "cancelled");
      // atoi's reading, held within the range of int.
      const int chosen = static_cast<int>(std::clamp<std::int64_t>(LeadingInteger(word), INT_MIN, INT_MAX));
      if (!required || (chosen >= 1 && chosen <= K)) {
        column = chosen;
        break;
      }
      out << "Please enter a column number from 1 to " << K << ".\n";
    }
  }
  return {};
}
