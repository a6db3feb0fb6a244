/*
 * Reads a Stata file whole, walks its header for the layout, and collects the requested numeric
 * columns into CaseValues with one float per case. Requested columns that are not numeric are left
 * out, so Of returns null for them and they compare 0.
 */
#include "selection/query_dta.h"

#include <limits>
#include <utility>

#include "input/whole_file.h"
#include "stata/dta_header.h"
#include "stata/dta_values.h"

zlevo::Expected<zlevo::CaseValues> QueryDta(const std::string& fileName,
                                            const std::vector<int>& columns) {
  zlevo::Expected<std::string> bytes = ReadWholeFile(fileName);
  if (!bytes) return bytes.error();
  return QueryDtaBytes(DtaBytes(std::move(*bytes)), fileName, columns);
}

zlevo::Expected<zlevo::CaseValues> QueryDtaBytes(const DtaBytes& file, const std::string& fileName,
                                                 const std::vector<int>& columns) {
  DtaLayout layout;
  zlevo::StataHeader header;
  if (zlevo::Error e = WalkDtaHeader(file, fileName, layout, header)) return e;

  // The numeric columns named, in column order.
  zlevo::CaseValues values;
  values.cases = layout.N;
  // Columns are visited in file order, so values.columns comes out ascending as Of needs. The
  // break keeps a column named twice from being added twice.
  for (std::int64_t c = 1; c <= layout.K; ++c) {
    if (!layout.columns[c].numeric()) continue;
    for (int named : columns) {
      if (named == c) {
        values.columns.push_back(static_cast<int>(c));
        break;
      }
    }
  }
  // Each vector has N+1 entries, with case i at index i and entry 0 unused.
  values.values.assign(values.columns.size(),
                       std::vector<float>(static_cast<std::size_t>(layout.N) + 1, 0.0f));
  for (std::int64_t i = 1; i <= layout.N; ++i) {
    for (std::size_t k = 0; k < values.columns.size(); ++k) {
      const DtaValue v = DecodeDtaValue(file, layout, i, values.columns[k]);
      // A missing value becomes NaN, which satisfies only "<>" in Holds.
      values.values[k][i] = v.missing ? std::numeric_limits<float>::quiet_NaN() : v.real;
    }
  }
  return values;
}
