// The weight sums of every pair of periods, kept from the forward direction
// of an iteration for the backward one. For periods t and j both directions
// add the weights of the series read at both, in ascending series order, so
// they get the same sums; kept, the backward direction adds only the
// weighted sums, about a quarter less work a term.
#pragma once

#include <cstddef>
#include <memory>

#include "estimate/reading_index.h"

namespace zlevo {

class WeightSumTable {
 public:
  // Whether keeping the table pays on these readings: it holds a sum for
  // every pair of periods, each written once and read once, against the
  // pairs of readings whose work it saves; beyond cache its traffic costs
  // more than it saves (measured: 2922 periods and 14 million pairs, 20%
  // slower). It is also kept within a size that several estimations at
  // once (bands on every core) can afford.
  static bool Pays(const ReadingIndex& X);

  // Before a forward direction over periods 1..nperiods.
  void Start(int nperiods);
  // Where period t's weight sums go forward, that against reference period
  // j at ForwardColumn(t)[j * stride()]: straight to where the backward
  // direction reads them, so that no other cells are ever touched.
  float* ForwardColumn(int t) { return cells_.get() + t; }
  std::size_t stride() const { return stride_; }
  // Period j's weight sums going backward, by reference period (j + 1 ..).
  const float* BackwardRow(int j) const {
    return cells_.get() + static_cast<std::size_t>(j) * stride_;
  }

 private:
  // Rows and columns 0..nperiods, the sums above the diagonal; below it
  // never touched (not even set up: that memory stays untouched).
  std::unique_ptr<float[]> cells_;
  std::size_t size_ = 0;
  std::size_t stride_ = 0;
};

}  // namespace zlevo
