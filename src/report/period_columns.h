// The date columns that begin every line of the csv files: the period's
// date in the terms of its interval.
#pragma once

#include <ostream>
#include <string>

#include "zlevo/period_layout.h"

namespace zlevo {

// The header's date columns with the comma after them: "Date,",
// "Year,Month,", "Year,Quarter,", "FirstYear,LastYear," or "Year,".
const char* PeriodHeader(char interval);

// Period t's date columns and the ", " after them. Returns the width that
// the line's first number is padded to (8 for years, months and quarters,
// else 0), so the columns line up as they always have.
int WritePeriodColumns(std::ostream& csv, const PeriodLayout& layout, int t);

}  // namespace zlevo
