// A dense row-major matrix of doubles addressed from 1 by (row, column).
// Row 0 and column 0 exist too: the latent matrix keeps the first
// dimension's Mood in row 0.
#pragma once

#include <cstddef>
#include <vector>

namespace zlevo {

class CMat1 {
 public:
  CMat1(const int& rows, const int& cols)
      : nRows(rows), nCols(cols),
        cells(static_cast<std::size_t>(rows + 1) * static_cast<std::size_t>(cols + 1), 0.0) {}

  double& operator()(const int& r, const int& c) {
    return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(nCols + 1) +
                 static_cast<std::size_t>(c)];
  }
  const double& operator()(const int& r, const int& c) const {
    return cells[static_cast<std::size_t>(r) * static_cast<std::size_t>(nCols + 1) +
                 static_cast<std::size_t>(c)];
  }

  int rows() const { return nRows; }
  int cols() const { return nCols; }

 private:
  int nRows;
  int nCols;
  std::vector<double> cells;
};

}  // namespace zlevo
