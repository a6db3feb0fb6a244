#include "shell/query.h"

#include <cstdint>
#include <span>

#include "calendar/calendar.h"
#include "selection/trim.h"
#include "shell/console.h"
#include "shell/data_in.h"
#include "shell/exit_status.h"
#include "text/ascii.h"

namespace {

constexpr const char* kAskCondition = "specify a condition for selection:";

void ShowScreen(const RunState& state, std::ostream& out) {
  out << "column names:\n";
  for (std::size_t i = 1; i < state.colLabel.size(); ++i) {
    out << "     " << EscapeControls(state.colLabel[i]) << "\n";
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

// The condition in state.condIn, every comparison naming a column of the file.
zlevo::Expected<zlevo::Condition> ParseAgainstColumns(const RunState& state) {
  zlevo::Expected<zlevo::Condition> parsed = zlevo::ParseCondition(state.condIn);
  if (!parsed) return parsed;
  if (zlevo::Error unknown = zlevo::UnknownColumn(*parsed, state.colLabel)) return unknown;
  return parsed;
}

// Reads lines until one holds a condition that can decide cases, or is
// empty. Every fault is told and the condition asked again.
Asked AskCondition(RunState& state, std::istream& in, std::ostream& out,
                   zlevo::Condition& condition) {
  for (bool first = true;; first = false) {
    if (!first) out << "\n" << kAskCondition << "\n\n";
    std::string line;
    if (ReadLine(in, out, line) == Answer::kEnded) return Asked::kEnded;
    state.condIn = Trim(line);
    if (state.condIn.empty()) return Asked::kNone;
    zlevo::Expected<zlevo::Condition> parsed = ParseAgainstColumns(state);
    if (parsed) {
      condition = std::move(*parsed);
      return Asked::kCondition;
    }
    out << parsed.error().message << "\n";
  }
}

// The kept records become the record table, their series and dates the
// ones the rest of the dialog offers.
void Keep(RunState& state, zlevo::Selection& kept) {
  TakeRecords(state, std::move(kept.readings), kept.seriesCount);
  state.minDate = kept.earliest;
  state.maxDate = kept.latest;
  Serial2MDY(state.minDate, state.minY, state.minMonth, state.minDay);
  Serial2MDY(state.maxDate, state.maxY, state.maxMonth, state.maxDay);
}

}  // namespace

int Query(RunState& state, std::istream& in, std::ostream& out) {
  const zlevo::FileKind kind = zlevo::FileKindOf(state.inFileName);
  return Query(state, in, out, [&state, kind](const std::vector<int>& columns) {
    return zlevo::ReadCaseValues(state.inFileName, kind, columns);
  });
}

int Query(RunState& state, std::istream& in, std::ostream& out, const CaseScan& scan) {
  zlevo::Condition condition;
  Asked asked = Asked::kCondition;
  if (state.script.condition) {
    // Given on the command line, where its form was already checked (not
    // its columns): no screen and no question.
    state.condIn = Trim(*state.script.condition);
    if (state.condIn.empty()) {
      asked = Asked::kNone;
    } else {
      zlevo::Expected<zlevo::Condition> parsed = ParseAgainstColumns(state);
      if (!parsed) {
        out << "\n--select " << state.condIn << ": " << parsed.error().message << "\n";
        return kExitBadOption;
      }
      condition = std::move(*parsed);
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

  const std::vector<int> columns = zlevo::ConditionColumns(condition, state.colLabel);
  const zlevo::Expected<zlevo::CaseValues> values = scan(columns);
  if (!values) {
    out << "\n" << values.error().message << "\n\nZlevo64 file read abort\n";
    return kExitReadAbort;
  }
  const std::span<const inData> records = std::span(state.inRecord).subspan(1);
  zlevo::Selection kept =
      zlevo::KeepSelectedCases(records, state.sngDate, condition, columns, *values);
  if (kept.readings.empty()) {
    out << "\n\n\nNo cases remaining after selection,execution aborting\n";
    return kExitNoCasesSelected;
  }
  Keep(state, kept);
  return 0;
}
