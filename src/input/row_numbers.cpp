// A value column that holds nothing but the row numbers: the index column
// pandas writes (to_csv, to_stata) unless told not to, named "index", which
// is also a name of the value role. Row numbers are stored as whole numbers
// (digits in a csv file, an integer column in a Stata file); values that
// merely equal them in another form (1.0, 2.0, ... in a float column) are
// taken for values.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "input/csv_file.h"
#include "input/csv_reader.h"
#include "stata/dta_values.h"
#include "stata/read_dta.h"
#include "zlevo/read.h"

namespace {

// Whether the numbers x(1..n), in file order, are 0..n-1 or 1..n; n >= 2.
template <typename NumberAt>
bool CountsRows(std::int64_t n, NumberAt numberAt) {
  if (n < 2) return false;
  double first = 0.0;
  if (!numberAt(1, first) || (first != 0.0 && first != 1.0)) return false;
  for (std::int64_t i = 2; i <= n; ++i) {
    double x = 0.0;
    if (!numberAt(i, x) || x != first + static_cast<double>(i - 1)) return false;
  }
  return true;
}

}  // namespace

namespace zlevo {

bool HoldsRowNumbers(const CsvFile& file, int column) {
  const CsvFile::Contents& c = file.contents();
  if (column < 1 || static_cast<std::size_t>(column) >= c.columns.size()) return false;
  std::vector<double> numbers;
  CsvRows rows(c.text, c.separator);
  std::vector<CsvField> row;
  rows.Next(row);  // the header
  bool allNumbers = true;
  while (allNumbers && rows.Next(row)) {
    const std::string& text = Cell(row, column).text;
    allNumbers = !text.empty() && text.size() <= 18 &&
                 text.find_first_not_of("0123456789") == std::string::npos;
    if (allNumbers) numbers.push_back(std::strtod(text.c_str(), nullptr));
  }
  if (!allNumbers) return false;
  return CountsRows(static_cast<std::int64_t>(numbers.size()), [&](std::int64_t i, double& x) {
    x = numbers[static_cast<std::size_t>(i - 1)];
    return true;
  });
}

bool HoldsRowNumbers(const StataFile& file, int column) {
  const StataFile::Contents& c = file.contents();
  const DtaLayout& layout = c.layout;
  if (column < 1 || column > layout.K) return false;
  const DtaColumn::Kind kind = layout.columns[column].kind;
  if (kind != DtaColumn::Kind::kByte && kind != DtaColumn::Kind::kInt &&
      kind != DtaColumn::Kind::kLong) {
    return false;
  }
  return CountsRows(layout.N, [&](std::int64_t i, double& x) {
    const DtaValue v = DecodeDtaValue(c.bytes, layout, i, column);
    x = v.number;
    return !v.missing;
  });
}

}  // namespace zlevo
