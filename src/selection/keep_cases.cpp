#include "selection/keep_cases.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calendar/calendar.h"

namespace {

// Value of comparison c's column in case i.
float CaseValue(const RunState& state, int column, std::int64_t i) {
  if (column <= 0 || column >= static_cast<int>(state.qRow.size())) return 0.0f;
  const int row = state.qRow[column];
  if (row <= 0 || row >= static_cast<int>(state.qHold.size())) return 0.0f;
  const std::vector<float>& values = state.qHold[row];
  return i < static_cast<std::int64_t>(values.size()) ? values[i] : 0.0f;
}

std::vector<bool> DecideCases(const RunState& state, const Condition& condition) {
  const int count = condition.count();
  std::vector<int> column(count + 1, 0);
  for (int c = 1; c <= count && c < static_cast<int>(state.condVar.size()); ++c) {
    column[c] = state.condVar[c];
  }
  std::vector<bool> selected(state.nRecords + 1, false);
  std::vector<float> x(count + 1, 0.0f);
  for (std::int64_t i = 1; i <= state.nRecords; ++i) {
    for (int c = 1; c <= count; ++c) x[c] = CaseValue(state, column[c], i);
    selected[i] = Evaluate(condition, x);
  }
  return selected;
}

}  // namespace

std::int64_t KeepSelectedCases(RunState& state, const Condition& condition) {
  const std::vector<bool> selected = DecideCases(state, condition);
  // sngDate is indexed by case and is overwritten by slot below; the
  // ordering may have put a later case in an earlier slot, so read a copy.
  const std::vector<float> caseDate = state.sngDate;

  const std::int64_t slots =
      std::min<std::int64_t>(state.nRecords, static_cast<std::int64_t>(state.inRecord.size()) - 1);
  std::int64_t k = 0;
  for (std::int64_t p = 1; p <= slots; ++p) {
    const std::int64_t caseNo = state.inRecord[p].caseNo;
    if (caseNo < 1 || caseNo > state.nRecords || !selected[caseNo]) continue;
    ++k;
    if (k != p) state.inRecord[k] = state.inRecord[p];
    if (state.sngDate.size() <= static_cast<std::size_t>(k)) state.sngDate.resize(k + 1, 0.0f);
    state.sngDate[k] = caseNo < static_cast<std::int64_t>(caseDate.size()) ? caseDate[caseNo] : 0.0f;
  }

  int series = 0;
  std::string previous;
  for (std::int64_t j = 1; j <= k; ++j) {
    if (state.inRecord[j].varname != previous) ++series;
    previous = state.inRecord[j].varname;
  }
  state.nVar = series;
  state.nRecords = k;
  state.nRec = k;
  if (k == 0) return 0;

  state.minDate = 100000;
  state.maxDate = 0;
  for (std::int64_t j = 1; j <= k; ++j) {
    state.curDate = static_cast<std::int64_t>(state.sngDate[j]);
    if (state.curDate < state.minDate) state.minDate = state.curDate;
    if (state.curDate > state.maxDate) state.maxDate = state.curDate;
  }
  Serial2MDY(state.minDate, state.minY, state.minMonth, state.minDay);
  Serial2MDY(state.maxDate, state.maxY, state.maxMonth, state.maxDay);
  return k;
}
