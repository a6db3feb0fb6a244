#include "selection/query_dta.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <vector>

#include "stata/dta_bytes.h"
#include "stata/dta_header.h"
#include "stata/dta_values.h"

int QueryDta(RunState& state, const std::string& fileName, int count) {
  return QueryDta(state, fileName, count, std::cout);
}

int QueryDta(RunState& state, const std::string& fileName, int count, std::ostream& out) {
  DtaBytes file;
  if (!file.Load(fileName)) {
    out << "Unable to open file";
    return 99;
  }
  DtaLayout layout;
  if (WalkDtaHeader(file, fileName, nullptr, out, layout) != 0) return 99;
  state.nVar = static_cast<int>(layout.K);
  state.nCol = static_cast<int>(layout.K);
  state.colLabel = layout.labels;

  // One row per numeric column that some comparison names, in column order.
  std::vector<std::int64_t> rowColumn{0};
  for (std::int64_t c = 1; c <= layout.K; ++c) {
    if (!layout.columns[c].numeric()) continue;
    const int last = std::min<int>(count, static_cast<int>(state.condVar.size()) - 1);
    for (int k = 1; k <= last; ++k) {
      if (state.condVar[k] == c) {
        rowColumn.push_back(c);
        break;
      }
    }
  }

  state.qRow.assign(layout.K + 1, 0);
  for (std::size_t row = 1; row < rowColumn.size(); ++row) state.qRow[rowColumn[row]] = static_cast<int>(row);

  const std::int64_t N = layout.N;
  const std::size_t rows = rowColumn.size() - 1;
  state.qHold.assign(rows + 1, std::vector<float>(N + 1, 0.0f));
  for (std::int64_t i = 1; i <= N; ++i) {
    for (std::size_t row = 1; row <= rows; ++row) {
      DtaValue v = DecodeDtaValue(file, layout, i, rowColumn[row]);
      state.qHold[row][i] = v.missing ? std::numeric_limits<float>::quiet_NaN() : v.real;
    }
  }

  state.lPointer.assign(N + 1, 0);
  for (std::int64_t i = 1; i <= N; ++i) state.lPointer[i] = i;
  state.N = N;
  state.nRecords = N;
  return 0;
}
