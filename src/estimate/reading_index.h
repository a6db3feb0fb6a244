// The readings of the period matrix (its cells other than 0.0) listed twice:
// by series with the periods ascending, and by period with the series
// ascending. Survey series are sparse, so the estimation loops walk these
// lists instead of every cell; walking them in these orders adds the
// readings up in exactly the order of a loop over the dense matrix.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "estimate/cmat1.h"
#include "zlevo/period_table.h"

namespace zlevo {

// The pairs of readings of a series of n readings that one direction of
// the recursion visits: n (n - 1) / 2.
inline std::uint64_t PairsOfSeries(std::uint64_t n) { return n > 1 ? n * (n - 1) / 2 : 0; }

class ReadingIndex {
 public:
  ReadingIndex() = default;
  // The cells of periods 1..nperiods and series 1..nVar of X that are not
  // 0.0 (a NaN cell is a reading too).
  ReadingIndex(const CMat1& X, int nperiods, int nVar);
  // The cells of a period table; its series v - 1 is series v here.
  explicit ReadingIndex(const PeriodTable& table);

  // Rewrites the reading in `slot`. A reading rewritten to exactly 0.0 is
  // no reading from then on, once DropZeros has run.
  void Set(std::size_t slot, double x) { value_[slot] = x; }
  // Drops the readings that are 0.0 (a rescaled reading or a residual can
  // land on exactly 0.0).
  void DropZeros();

  int nperiods() const { return nPeriods_; }
  int nVar() const { return nVar_; }
  std::size_t size() const { return period_.size(); }
  // PairsOfSeries summed over the series.
  std::uint64_t PairsPerDirection() const;

  // Series v's readings are the slots first(v) .. end(v) - 1, their periods
  // ascending.
  std::size_t first(int v) const { return seriesStart_[static_cast<std::size_t>(v)]; }
  std::size_t end(int v) const { return seriesStart_[static_cast<std::size_t>(v) + 1]; }
  int period(std::size_t slot) const { return period_[slot]; }
  double value(std::size_t slot) const { return value_[slot]; }
  const double* values() const { return value_.data(); }
  // By slot, twice the reading's period: the recursion keeps two doubles a
  // period, so this finds a reading's accumulators by a scaled index.
  // (Periods are ints: twice one fits.)
  const std::uint32_t* slotOffsets() const { return slotOffset_.data(); }

  // Period t's readings are the entries periodFirst(t) .. periodEnd(t) - 1,
  // their series ascending; each entry names the series and its slot.
  std::size_t periodFirst(int t) const { return periodStart_[static_cast<std::size_t>(t)]; }
  std::size_t periodEnd(int t) const { return periodStart_[static_cast<std::size_t>(t) + 1]; }
  int entrySeries(std::size_t e) const { return entrySeries_[e]; }
  std::size_t entrySlot(std::size_t e) const { return entrySlot_[e]; }
  // Whether entry e's series also read at the period just before its own
  // (before) or just after it. Kept here so that the recursion does not
  // look it up in the series' readings, a load far away for each entry.
  bool entryReadsBeside(std::size_t e, bool before) const {
    return ((entryBeside_[e] >> (before ? 0 : 1)) & 1u) != 0;
  }

 private:
  void ListByPeriod();

  int nPeriods_ = 0;
  int nVar_ = 0;
  std::vector<std::size_t> seriesStart_;  // series 1..nVar, plus the end
  std::vector<int> period_;               // by slot
  std::vector<double> value_;             // by slot
  std::vector<std::uint32_t> slotOffset_;  // by slot
  std::vector<std::size_t> periodStart_;  // periods 1..nperiods, plus the end
  std::vector<int> entrySeries_;
  std::vector<std::size_t> entrySlot_;
  std::vector<std::uint8_t> entryBeside_;  // 1: read just before, 2: just after
};

}  // namespace zlevo
