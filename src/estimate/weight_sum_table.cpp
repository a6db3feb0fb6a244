#include "estimate/weight_sum_table.h"

#include <cstdint>

namespace zlevo {

namespace {

// Rows a whole number of cache lines long.
std::size_t StrideFor(int nperiods) {
  return (static_cast<std::size_t>(nperiods) + 1 + 15) / 16 * 16;
}

// The largest table kept, in cells (16 MB: about 2,000 periods; beyond
// that it measured slower anyway, and bands keep one a thread).
constexpr std::size_t kMostCells = std::size_t{4} << 20;

}  // namespace

bool WeightSumTable::Pays(const ReadingIndex& X) {
  const auto rows = static_cast<std::size_t>(X.nperiods()) + 1;
  const std::size_t cells = rows * StrideFor(X.nperiods());
  return cells <= kMostCells && static_cast<std::uint64_t>(cells) * 4 <= X.PairsPerDirection();
}

void WeightSumTable::Start(int nperiods) {
  stride_ = StrideFor(nperiods);
  const std::size_t size = (static_cast<std::size_t>(nperiods) + 1) * stride_;
  if (size != size_) {
    cells_.reset(new float[size]);
    size_ = size;
  }
}

}  // namespace zlevo
