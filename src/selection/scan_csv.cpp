/*
 * Reads the whole csv file into memory and, row by row after the header, gathers the value of each
 * wanted column in every case as a float, for the case selection to test. The wanted columns
 * become a sorted list without repeats, and the outer vector of values follows that order.
 */
#include "selection/scan_csv.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "input/csv_reader.h"
#include "input/number_text.h"
#include "input/whole_file.h"

zlevo::Expected<zlevo::CaseValues> ScanCsvColumns(const std::string& fileName,
                                                  const std::vector<int>& columns) {
  zlevo::Expected<std::string> content = ReadWholeFile(fileName);
  if (!content) return content.error();

  // Column numbers of 0 or less are dropped, then the rest are sorted and repeats removed: {3, 0,
  // 1, 3} becomes {1, 3}, so values[0] belongs to column 1.
  zlevo::CaseValues values;
  for (int c : columns) {
    if (c > 0) values.columns.push_back(c);
  }
  std::sort(values.columns.begin(), values.columns.end());
  values.columns.erase(std::unique(values.columns.begin(), values.columns.end()),
                       values.columns.end());
  // Each column's list starts with a filler 0, so case c, counted from 1, sits at index c.
  values.values.assign(values.columns.size(), std::vector<float>{0.0f});

  CsvRows rows(*content, CsvSeparator(fileName, *content));
  std::vector<CsvField> row;
  // The first row is the header and holds no case.
  if (!rows.Next(row)) {
    return zlevo::Error(zlevo::Errc::kReadFailed,
                        "Unable to read " + fileName + ": the file is empty");
  }
  while (rows.Next(row)) {
    ++values.cases;
    for (std::size_t k = 0; k < values.columns.size(); ++k) {
      const CsvField& cell = Cell(row, values.columns[k]);
      // As the condition's own number: the nearest double, narrowed.
      float x = std::numeric_limits<float>::quiet_NaN();
      if (!IsMissing(cell) && IsNumberText(cell.text)) {
        x = static_cast<float>(std::strtod(cell.text.c_str(), nullptr));
      }
      values.values[k].push_back(x);
    }
  }
  return values;
}
