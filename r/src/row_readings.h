// The rows of a data frame's role columns as readings. A row is refused by
// the rules the file readers apply to a record: an empty series label, a
// year outside 1000 to 9999, a value beyond single precision, a case count
// beyond 64 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zlevo/reading.h"

struct RowColumns {
  std::vector<std::string> label;
  std::vector<int> year, month, day;
  std::vector<double> value;
  std::vector<double> cases;  // empty: every row weighs the same (1000 cases)
};

struct RefusedRow {
  std::int64_t row = 0;  // from 1
  std::string reason;
};

struct RowReadings {
  std::vector<zlevo::Reading> readings;  // in row order; caseNo is the row
  std::vector<RefusedRow> refused;
};

// A value is rounded once to single precision, as a reader rounds its text;
// a case count is cut toward zero, as the csv reader cuts 1466.7, and 0
// counts 1000, as in the files.
RowReadings ReadingsOfRows(const RowColumns& rows);
