// One reading of one series: series `varname` read `value` on
// month/day/year, measured on `ncases` cases. The field names are those of
// the program's input record.
#pragma once

#include <cstdint>
#include <string>

namespace zlevo {

struct Reading {
  std::string varname;       // the series label
  float value = 0.0f;        // the reading, single precision as read
  std::int64_t ncases = 0;   // cases behind it; the readers store 1000 for 0 or unknown
  int month = 0;
  int day = 0;
  int year = 0;
  // Case (row) number in the input file, from 1. Ordering moves readings and
  // a case selection decides by case, so the reading carries it along.
  std::int64_t caseNo = 0;
};

}  // namespace zlevo
