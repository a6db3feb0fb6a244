#include "selection/query.h"

#include <cstdint>

#include "input/csv_reader.h"
#include "selection/condition.h"
#include "selection/keep_cases.h"
#include "selection/query_dta.h"
#include "selection/reverse_polish.h"
#include "selection/trim.h"
#include "shell/console.h"
#include "shell/exit_status.h"

namespace {

constexpr const char* kAskCondition = "specify a condition for selection:";

void ShowScreen(const RunState& state, std::ostream& out) {
  out << "column names:\n";
  for (int i = 1; i <= state.nCol && i < static_cast<int>(state.colLabel.size()); ++i) {
    out << "     " << state.colLabel[i] << "\n";
  }
  out << "\n"
         "case selection:\n"
         "enter a selection criterion of the form\n"
         "varname operator value,\n"
         "where (1) varname is one of the column names above,(2) operator is one these 6:\n"
         "<, >, <=, >=, =, or <>\n"
         "(3) value is a number.\n"
         "\n"
         "example: topic<10\n"
         "\n"
         "conditions may also be joined with the boolean operators  and  and or as in:\n"
         "topic=1 and subtopic<3\n"
         "\n"
         "specifications are not case sensitive.\n"
         "\n"
      << kAskCondition << "\n\n";
}

// The line end that the y/n answer before the dialog left behind, "\r\n"
// included.
void DiscardLineEnd(std::istream& in) {
  if (in.get() == '\r' && in.peek() == '\n') in.get();
}

enum class Asked { kCondition, kNone, kEnded };

// Reads lines until one holds a condition that can decide cases, or is
// empty. Every fault is told and the condition asked again.
Asked AskCondition(RunState& state, std::istream& in, std::ostream& out, Condition& condition) {
  for (bool first = true;; first = false) {
    if (!first) out << "\n" << kAskCondition << "\n\n";
    std::string line;
    if (ReadLine(in, out, line) == Answer::kEnded) return Asked::kEnded;
    state.condIn = Trim(line);
    if (state.condIn.empty()) return Asked::kNone;
    if (ParseCondition(state.condIn, state.rPolish, condition, out)) return Asked::kCondition;
  }
}

}  // namespace

bool ParseCondition(const std::string& text, std::vector<std::string>& rPolish,
                    Condition& condition, std::ostream& out) {
  const int n = ReversePolish(text, rPolish, out);
  if (n < 0) return false;  // the converter told why
  if (n == 0) {             // only parentheses, as "( )"
    out << "condition not found\n";
    return false;
  }
  switch (BuildCondition(rPolish, n, condition)) {
    case ConditionFault::kNone:
      return true;
    case ConditionFault::kNoOperator:
      out << "condition not found\n";
      return false;
    case ConditionFault::kMissingOperand:
      out << "The condition {" << text
          << "} cannot be evaluated: \"and\" and \"or\" need a comparison on each side.\n";
      return false;
  }
  return false;
}

int Query(RunState& state, std::istream& in, std::ostream& out) {
  return Query(state, in, out, [](RunState& s, const std::string& fileName, int count) {
    // A csv file keeps its columns as text: the scan reads them again.
    return s.fileType == 2 ? ScanCsvColumns(s, fileName, count) : QueryDta(s, fileName, count);
  });
}

int Query(RunState& state, std::istream& in, std::ostream& out, const ColumnScan& scan) {
  Condition condition;
  Asked asked = Asked::kCondition;
  if (state.script.condition) {
    // Given on the command line, where its form was already checked: no
    // screen and no question.
    state.condIn = Trim(*state.script.condition);
    if (state.condIn.empty()) {
      asked = Asked::kNone;
    } else if (!ParseCondition(state.condIn, state.rPolish, condition, out)) {
      return kExitBadOption;
    }
  } else {
    ShowScreen(state, out);
    out.flush();
    DiscardLineEnd(in);
    asked = AskCondition(state, in, out, condition);
  }

  switch (asked) {
    case Asked::kEnded:
      out << "\nInput ended while waiting for an answer.\n";
      return kExitInputEnded;
    case Asked::kNone:
      // No selection: the dialog counts every record as it does for a run
      // without one, and the log says "none".
      state.qcall = false;
      if (!state.script.condition) out << "No condition given: every record is kept.\n";
      return 0;
    case Asked::kCondition:
      break;
  }

  const int count = condition.count();
  state.condVar.assign(count + 1, 0);
  for (int c = 1; c <= count; ++c) {
    state.condVar[c] = FindColumn(condition.comparisons[c].name, state.colLabel, state.nCol);
  }

  // A file that cannot be read again decides no case.
  std::int64_t kept = 0;
  if (scan(state, state.inFileName, count) == 0) kept = KeepSelectedCases(state, condition);
  if (kept == 0) {
    out << "\n\n\nNo cases remaining after selection,execution aborting\n";
    return kExitNoCasesSelected;
  }
  return 0;
}
