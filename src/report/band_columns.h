// The band columns shared by the bands csv and a panel's long csv: their
// names and one period's values.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "zlevo/bootstrap.h"

namespace zlevo {

// A column's name for dimension p (1-based): "Lower", or "Lower(2)" when
// there are two dimensions.
std::string BandColumnName(const char* column, int p, int dimensions);

// The names of dimension p's band columns, each after a comma:
// ",Lower,Upper,StdError", or ",Lower(2),Upper(2),StdError(2)".
std::string BandColumnNames(int p, int dimensions);

// ", lower, upper, standard error" of period j (1-based) of a dimension's
// band, with five significant digits as the series csv writes its Moods.
void WriteBandValues(std::ostream& csv, const DimensionBand& band, std::size_t j);

}  // namespace zlevo
