/*
 * Turns one column of a csv or Stata file into a UnitColumn. The distinct non-missing cells become
 * units, and each case (a data row, counted from 1) gets its unit's index, or -1 when the cell is
 * missing. UnitNames collects the cells in row order. Finish then sorts the units, by each unit's
 * smallest number when every cell is numeric and by name otherwise, and renumbers the cases to
 * that order. Text files have no columns, so they are refused.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "input/csv_reader.h"
#include "input/number_text.h"
#include "input/whole_file.h"
#include "stata/dta_column_text.h"
#include "stata/dta_values.h"
#include "stata/read_dta.h"
#include "zlevo/panel.h"

namespace {

using zlevo::Errc;
using zlevo::Error;
using zlevo::Expected;

// The cells of the column, case by case, on their way to units.
class UnitNames {
 public:
  // Entry 0 is a placeholder, so case numbers index unitOfCase directly from 1.
  explicit UnitNames(bool numeric) : numeric_(numeric) { column_.unitOfCase.push_back(-1); }

  void Missing() { column_.unitOfCase.push_back(-1); }

  // A case whose unit is `name`; `number` is what orders it when the column
  // is numeric.
  void Add(std::string name, std::optional<double> number) {
    // A single cell without a number switches the whole column to ordering by name.
    if (!number) numeric_ = false;
    // Each name maps to its place of first appearance. names_ points into the map's keys, which
    // stay in place because std::map nodes do not move on insertion.
    auto [it, inserted] = index_.try_emplace(std::move(name), static_cast<int>(names_.size()));
    if (inserted) {
      names_.push_back(&it->first);
      smallest_.push_back(number.value_or(0.0));
    } else if (number && *number < smallest_[static_cast<std::size_t>(it->second)]) {
      smallest_[static_cast<std::size_t>(it->second)] = *number;
    }
    column_.unitOfCase.push_back(it->second);
  }

  // The units in unit order, each case pointing at its unit's place there.
  zlevo::UnitColumn Finish(int column) {
    std::vector<int> order(names_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    // A NaN never reaches here: a numeric cell is a number that reads as one.
    std::sort(order.begin(), order.end(), [this](int a, int b) {
      const auto ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b);
      // Equal numbers, and every text column, fall back to byte order of the names. For example,
      // numeric units 10, 9 and 2 sort as 2, 9, 10, but as text they sort as "10", "2", "9".
      if (numeric_ && smallest_[ia] != smallest_[ib]) return smallest_[ia] < smallest_[ib];
      return *names_[ia] < *names_[ib];
    });
    // rank maps each place of first appearance to its sorted position, which is then used to
    // rewrite every case's unit.
    std::vector<int> rank(order.size());
    column_.units.clear();
    for (std::size_t r = 0; r < order.size(); ++r) {
      rank[static_cast<std::size_t>(order[r])] = static_cast<int>(r);
      column_.units.push_back(*names_[static_cast<std::size_t>(order[r])]);
    }
    for (int& unit : column_.unitOfCase) {
      if (unit >= 0) unit = rank[static_cast<std::size_t>(unit)];
    }
    column_.column = column;
    column_.numeric = numeric_;
    // column_ is moved out, so Finish is meant to be called once.
    return std::move(column_);
  }

 private:
  bool numeric_;
  std::map<std::string, int> index_;       // name -> place of first appearance
  std::vector<const std::string*> names_;  // by place, into index_'s keys
  std::vector<double> smallest_;           // by place
  zlevo::UnitColumn column_;
};

Expected<zlevo::UnitColumn> CsvUnits(const std::string& fileName, int column) {
  Expected<std::string> content = ReadWholeFile(fileName);
  if (!content) return content.error();
  CsvRows rows(*content);
  std::vector<CsvField> row;
  // The first row is taken as the header: it sets the column count that the column number is
  // checked against and is not counted as a case.
  if (!rows.Next(row)) {
    return Error(Errc::kReadFailed, "Unable to read " + fileName + ": the file is empty");
  }
  if (column < 1 || static_cast<std::size_t>(column) > row.size()) {
    return Error(Errc::kBadArgument, "Column " + std::to_string(column) + " is none of " +
                                         fileName + "'s " + std::to_string(row.size()) +
                                         " columns");
  }
  // The column starts as numeric and stays so only while every non-missing cell passes
  // IsNumberText.
  UnitNames names(true);
  while (rows.Next(row)) {
    const CsvField& cell = Cell(row, column);
    if (IsMissing(cell)) {
      names.Missing();
      continue;
    }
    std::optional<double> number;
    if (IsNumberText(cell.text)) number = std::strtod(cell.text.c_str(), nullptr);
    names.Add(cell.text, number);
  }
  return names.Finish(column);
}

Expected<zlevo::UnitColumn> StataUnits(const std::string& fileName, int column) {
  Expected<zlevo::StataFile> file = zlevo::OpenStataFile(fileName);
  if (!file) return file.error();
  const zlevo::StataFile::Contents& c = file->contents();
  const DtaLayout& layout = c.layout;
  if (column < 1 || column > layout.K) {
    return Error(Errc::kBadArgument, "Column " + std::to_string(column) + " is none of " +
                                         fileName + "'s " + std::to_string(layout.K) +
                                         " columns");
  }
  DtaColumnText text;
  if (Error fault = text.Prepare(c.bytes, layout, column)) {
    return Error(Errc::kReadFailed, "Unable to read " + fileName + ": " + fault.message);
  }
  // For Stata, the column's storage type decides at the start whether numbers are decoded. Add
  // still drops numeric ordering if a decoded value comes back empty.
  const bool numeric = layout.columns[column].numeric();
  UnitNames names(numeric);
  // Rows 1 to N line up with the case numbers UnitNames counts from 1.
  for (std::int64_t r = 1; r <= layout.N; ++r) {
    std::optional<std::string> name = text.Text(r);
    // A cell with no text, or empty text, is a missing case.
    if (!name || name->empty()) {
      names.Missing();
      continue;
    }
    std::optional<double> number;
    if (numeric) number = DecodeDtaValue(c.bytes, layout, r, column).number;
    names.Add(std::move(*name), number);
  }
  return names.Finish(column);
}

}  // namespace

namespace zlevo {

Expected<UnitColumn> ReadUnitColumn(const std::string& fileName, FileKind kind, int column) {
  switch (kind) {
    case FileKind::kCsv: return CsvUnits(fileName, column);
    case FileKind::kStata: return StataUnits(fileName, column);
    case FileKind::kText: break;
  }
  return Error(Errc::kBadArgument,
               "A text file such as " + fileName + " has no columns to split its readings by");
}

}  // namespace zlevo
