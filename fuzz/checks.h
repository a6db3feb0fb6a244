// What the fuzz targets hold the code to beyond "no crash": a broken promise
// stops the run like a sanitizer report.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "calendar/calendar.h"
#include "zlevo/read.h"
#include "zlevo/select.h"

namespace fuzz {

inline void Check(bool holds) {
  if (!holds) __builtin_trap();
}

// What every reader promises: readings in contiguous groups by series,
// counted by seriesCount, with dates ascending within a group.
inline void CheckReadings(const zlevo::FileReadings& read) {
  Check(!read.readings.empty());
  Check(read.earliest <= read.latest);
  std::unordered_set<std::string_view> done;
  std::string_view current;
  int groups = 0;
  for (std::size_t j = 0; j < read.readings.size(); ++j) {
    const zlevo::Reading& r = read.readings[j];
    const std::int64_t day = MDY2serial(r.year, r.month, r.day);
    if (j == 0 || r.varname != current) {
      Check(done.insert(r.varname).second);
      current = r.varname;
      ++groups;
    } else {
      const zlevo::Reading& p = read.readings[j - 1];
      Check(MDY2serial(p.year, p.month, p.day) <= day);
    }
  }
  Check(groups == read.seriesCount);
  Check(static_cast<std::int64_t>(read.readings.size() + read.skipped.size()) <=
        read.recordsInFile);
}

// A text or csv file gives no case count of 0: it is stored as 1000. (A
// Stata float count below 1 is cut to 0.)
inline void CheckCounts(const zlevo::FileReadings& read) {
  for (const zlevo::Reading& r : read.readings) Check(r.ncases != 0);
}

// A csv or Stata file's readings, each dated by its case's day, which lies
// in the range the reader reports. A Stata reading takes its calendar date
// from the day; a csv reading's day is that of its date.
inline void CheckCases(const zlevo::FileReadings& read, zlevo::FileKind kind) {
  for (const zlevo::Reading& r : read.readings) {
    Check(r.caseNo >= 1 && r.caseNo < static_cast<std::int64_t>(read.caseDays.size()));
    const auto day = static_cast<std::int64_t>(read.caseDays[r.caseNo]);
    Check(day >= read.earliest && day <= read.latest);
    if (kind == zlevo::FileKind::kCsv) {
      Check(day == MDY2serial(r.year, r.month, r.day));
    } else {
      int y = 0, m = 0, d = 0;
      Serial2MDY(day, y, m, d);
      Check(y == r.year && m == r.month && d == r.day);
    }
  }
}

// After a second reading that gave values to the columns it could: the
// values are in bounds, and first>=0 | last<>0 over the first and the last
// column with values keeps readings in order and recounts the date range.
inline void CheckSelection(const zlevo::FileReadings& read, const zlevo::CaseValues& values) {
  for (const std::vector<float>& v : values.values) {
    Check(v.size() == static_cast<std::size_t>(values.cases) + 1);
  }
  if (values.columns.empty()) return;

  const zlevo::Expected<zlevo::Condition> condition = zlevo::ParseCondition("first>=0 or last<>0");
  Check(condition.ok());
  const std::vector<int> columns = {0, values.columns.front(), values.columns.back()};
  const zlevo::Selection kept =
      zlevo::KeepSelectedCases(read.readings, read.caseDays, *condition, columns, values);
  Check(kept.readings.size() <= read.readings.size());
  std::size_t from = 0;
  for (const zlevo::Reading& r : kept.readings) {
    while (from < read.readings.size() && read.readings[from].caseNo != r.caseNo) ++from;
    Check(from < read.readings.size());
    ++from;
  }
  if (!kept.readings.empty()) Check(kept.earliest <= kept.latest);
}

}  // namespace fuzz
