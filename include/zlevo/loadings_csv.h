// The table of loadings as a csv file: one line per series with the
// columns of the log's table, in the log's order.
#pragma once

#include <ostream>
#include <string>

#include "zlevo/estimation.h"

namespace zlevo {

// "No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation", after
// "Unit," when `withUnit`.
void WriteLoadingsHeader(std::ostream& csv, bool withUnit);

// A line per series in the log's order (LoadingsOrder): its number, label,
// periods with a reading, the loading on each dimension (0 for one not
// estimated), mean and standard deviation, each number with the fewest
// digits that read back as the same number (single precision for the
// loadings and the mean, as the estimation keeps them). After the unit's
// name when `unit` is given.
void WriteLoadingsLines(std::ostream& csv, const Estimation& estimation,
                        const std::string* unit = nullptr);

}  // namespace zlevo
