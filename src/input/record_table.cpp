#include "input/record_table.h"

#include <utility>

std::int64_t AppendRecord(RunState& state, std::string_view label, float value, std::int64_t count,
                          int year, int month, int day, std::int64_t caseNo) {
  const std::int64_t i = state.N + 1;
  inData record;
  record.varname.assign(label);
  record.value = value;
  record.ncases = count == 0 ? 1000 : count;
  record.month = month;
  record.day = day;
  record.year = year;
  record.caseNo = caseNo;
  // Resizing to i first puts the record at index i whatever the size was: with N = 4 it lands in
  // inRecord[5], and lPointer[5] holds 5.
  state.inRecord.resize(static_cast<std::size_t>(i));
  state.inRecord.push_back(std::move(record));
  state.lPointer.resize(static_cast<std::size_t>(i));
  state.lPointer.push_back(i);
  state.N = i;
  return i;
}
