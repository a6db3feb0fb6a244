/*
 * Reads the named columns of a Stata or csv file for every case, decides each case by the
 * condition, and keeps the readings whose case was selected. SelectCases does these steps in
 * order. It first checks every name against the file's columns, then maps comparisons to column
 * numbers and reads the values by file kind. It then filters the readings and fails when none is
 * kept. CaseValues keeps its column numbers in ascending order beside their value vectors, and Of
 * finds a column by binary search.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "calendar/day_range.h"
#include "selection/condition.h"
#include "selection/query_dta.h"
#include "selection/scan_csv.h"
#include "zlevo/select.h"

namespace {

// The truth of the condition in every case 1..cases of the file.
std::vector<bool> DecideCases(const zlevo::Condition& condition,
                              const std::vector<int>& comparisonColumns,
                              const zlevo::CaseValues& values) {
  // The result has one truth value per case, indexed from 1.
  const int count = condition.count();
  // Each comparison's values; none (0 for every case) for an unknown name
  // or a column without numbers.
  std::vector<const std::vector<float>*> of(static_cast<std::size_t>(count) + 1, nullptr);
  // of[c] stays null when comparisonColumns has no entry for c or when Of finds no values for that
  // column.
  for (int c = 1; c <= count && c < static_cast<int>(comparisonColumns.size()); ++c) {
    of[c] = values.Of(comparisonColumns[c]);
  }
  std::vector<bool> selected(static_cast<std::size_t>(values.cases) + 1, false);
  std::vector<float> x(static_cast<std::size_t>(count) + 1, 0.0f);
  CaseDecider decider(condition);
  for (std::int64_t i = 1; i <= values.cases; ++i) {
    for (int c = 1; c <= count; ++c) {
      // A missing column, or a case beyond its vector, compares 0.0f rather than NaN, so "x=0"
      // holds there.
      x[c] = of[c] && i < static_cast<std::int64_t>(of[c]->size()) ? (*of[c])[i] : 0.0f;
    }
    selected[i] = decider.Decide(x);
  }
  return selected;
}

}  // namespace

namespace zlevo {

const std::vector<float>* CaseValues::Of(int column) const {
  // lower_bound requires columns in ascending order; an absent column gives null.
  const auto at = std::lower_bound(columns.begin(), columns.end(), column);
  if (at == columns.end() || *at != column) return nullptr;
  return &values[static_cast<std::size_t>(at - columns.begin())];
}

Expected<CaseValues> ReadCaseValues(const std::string& fileName, FileKind kind,
                                    const std::vector<int>& columns) {
  // A csv file keeps its columns as text, a Stata file as numbers or texts.
  switch (kind) {
    // The file kind picks the reader; kText falls through to the error below.
    case FileKind::kCsv:
      return ScanCsvColumns(fileName, columns);
    case FileKind::kStata:
      return QueryDta(fileName, columns);
    case FileKind::kText:
      break;
  }
  return Error(Errc::kBadArgument,
               "A case selection needs a Stata (.dta) or csv (.csv) file; " + fileName +
                   " has no columns to select by");
}

Selection KeepSelectedCases(std::span<const Reading> readings, std::span<const float> caseDays,
                            const Condition& condition,
                            const std::vector<int>& comparisonColumns, const CaseValues& values) {
  const std::vector<bool> selected = DecideCases(condition, comparisonColumns, values);
  Selection kept;
  DayRange days;
  std::string previous;
  const std::int64_t slots =
      std::min<std::int64_t>(values.cases, static_cast<std::int64_t>(readings.size()));
  for (std::int64_t p = 0; p < slots; ++p) {
    const Reading& reading = readings[static_cast<std::size_t>(p)];
    const std::int64_t caseNo = reading.caseNo;
    // Readings with a case number outside 1..cases, or of an unselected case, are dropped.
    if (caseNo < 1 || caseNo > values.cases || !selected[caseNo]) continue;
    kept.readings.push_back(reading);
    // Series are counted as changes of varname between consecutive kept readings, so A, A, B, A
    // counts 3.
    if (reading.varname != previous) ++kept.seriesCount;
    previous = reading.varname;
    // The day is looked up by case number and is 0 when caseDays is too short; the cast truncates
    // it to a whole day.
    const float day =
        caseNo < static_cast<std::int64_t>(caseDays.size()) ? caseDays[caseNo] : 0.0f;
    days.Add(static_cast<std::int64_t>(day));
  }
  kept.earliest = days.first();
  kept.latest = days.last();
  return kept;
}

Expected<Selection> SelectCases(const FileReadings& input, const std::string& fileName,
                                const Condition& condition) {
  // Names are checked before the file is read again, so a misnamed column fails without any
  // reading.
  if (Error unknown = UnknownColumn(condition, input.columns)) return unknown;
  const std::vector<int> columns = ConditionColumns(condition, input.columns);
  Expected<CaseValues> values = ReadCaseValues(fileName, FileKindOf(fileName), columns);
  if (!values) return values.error();
  Selection kept = KeepSelectedCases(input.readings, input.caseDays, condition, columns, *values);
  // A selection that keeps nothing is returned as an error rather than as an empty Selection.
  if (kept.readings.empty()) {
    return Error(Errc::kNoCasesSelected, "No case of " + fileName + " satisfies the condition");
  }
  return kept;
}

}  // namespace zlevo
