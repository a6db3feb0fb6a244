/*
 * Builds the names of the band columns and writes one period's lower, upper and standard-error
 * values, for both the bands csv and a panel's long csv.
 */
#include "report/band_columns.h"

#include <iomanip>

namespace zlevo {

std::string BandColumnName(const char* column, int p, int dimensions) {
  std::string name = column;
  // Only runs with two dimensions number their columns; a single dimension gets the bare names.
  if (dimensions == 2) name.append("(").append(std::to_string(p)).append(")");
  return name;
}

std::string BandColumnNames(int p, int dimensions) {
  std::string names;
  for (const char* column : {"Lower", "Upper", "StdError"}) {
    names.append(",").append(BandColumnName(column, p, dimensions));
  }
  return names;
}

void WriteBandValues(std::ostream& csv, const DimensionBand& band, std::size_t j) {
  // The precision set here stays on the stream after this function returns.
  csv << std::setprecision(5);
  for (double x : {band.lower[j], band.upper[j], band.stdError[j]}) csv << ", " << x;
}

}  // namespace zlevo
