/*
 * Builds two views of the readings: per series, contiguous slots with ascending periods; per
 * period, entries that name series and slot. Both constructors fill the per-series view first, and
 * then ListByPeriod derives the per-period one from it. After Set changes any reading, DropZeros
 * must run so that both views stay consistent.
 */
#include "estimate/reading_index.h"

namespace zlevo {

ReadingIndex::ReadingIndex(const CMat1& X, int nperiods, int nVar)
    : nPeriods_(nperiods), nVar_(nVar) {
  seriesStart_.assign(static_cast<std::size_t>(nVar) + 2, 0);
  for (int v = 1; v <= nVar; ++v) {
    // Each series' start is recorded before its readings are appended, so its slots are
    // contiguous.
    seriesStart_[static_cast<std::size_t>(v)] = period_.size();
    for (int t = 1; t <= nperiods; ++t) {
      if (X(t, v) == 0.0) continue;
      period_.push_back(t);
      value_.push_back(X(t, v));
    }
  }
  // This end sentinel lets end(nVar) work like every other end(v).
  seriesStart_[static_cast<std::size_t>(nVar) + 1] = period_.size();
  ListByPeriod();
}

ReadingIndex::ReadingIndex(const PeriodTable& table)
    : nPeriods_(table.nperiods), nVar_(table.nSeries()), period_(table.period),
      value_(table.value) {
  seriesStart_.assign(static_cast<std::size_t>(nVar_) + 2, 0);
  // table.first is indexed from 0, and the loop runs to nVar_ + 1 so that it also copies the
  // table's end position.
  for (int v = 1; v <= nVar_ + 1; ++v) {
    seriesStart_[static_cast<std::size_t>(v)] = table.first[static_cast<std::size_t>(v) - 1];
  }
  DropZeros();
}

void ReadingIndex::DropZeros() {
  std::size_t kept = 0;
  for (int v = 1; v <= nVar_; ++v) {
    // from and to are read before seriesStart_[v] is overwritten. Since kept never passes s, the
    // compaction in place never overwrites a slot it has not yet read.
    const std::size_t from = first(v), to = end(v);
    seriesStart_[static_cast<std::size_t>(v)] = kept;
    for (std::size_t s = from; s < to; ++s) {
      if (value_[s] == 0.0) continue;
      period_[kept] = period_[s];
      value_[kept] = value_[s];
      ++kept;
    }
  }
  seriesStart_[static_cast<std::size_t>(nVar_) + 1] = kept;
  period_.resize(kept);
  value_.resize(kept);
  ListByPeriod();
}

std::uint64_t ReadingIndex::PairsPerDirection() const {
  std::uint64_t pairs = 0;
  for (int v = 1; v <= nVar_; ++v) pairs += PairsOfSeries(end(v) - first(v));
  return pairs;
}

void ReadingIndex::ListByPeriod() {
  // A counting sort by period; series are visited in ascending order, so
  // each period's entries come out with their series ascending.
  periodStart_.assign(static_cast<std::size_t>(nPeriods_) + 2, 0);
  // Counting at p + 1 and then taking prefix sums makes periodStart_[t] the first entry of t. For
  // example, periods {1, 3, 1} with three periods give starts 0, 2, 2 and an end of 3.
  for (int p : period_) ++periodStart_[static_cast<std::size_t>(p) + 1];
  for (std::size_t t = 1; t < periodStart_.size(); ++t) periodStart_[t] += periodStart_[t - 1];
  entrySeries_.resize(period_.size());
  entrySlot_.resize(period_.size());
  entryBeside_.resize(period_.size());
  slotOffset_.resize(period_.size());
  for (std::size_t s = 0; s < period_.size(); ++s) {
    slotOffset_[s] = 2u * static_cast<std::uint32_t>(period_[s]);
  }
  std::vector<std::size_t> next(periodStart_.begin(), periodStart_.end() - 1);
  for (int v = 1; v <= nVar_; ++v) {
    for (std::size_t s = first(v); s < end(v); ++s) {
      const std::size_t e = next[static_cast<std::size_t>(period_[s])]++;
      entrySeries_[e] = v;
      entrySlot_[e] = s;
      // The neighbouring slot belongs to the same series only inside first(v)..end(v), hence the
      // bound checks.
      const bool before = s > first(v) && period_[s - 1] == period_[s] - 1;
      const bool after = s + 1 < end(v) && period_[s + 1] == period_[s] + 1;
      entryBeside_[e] = static_cast<std::uint8_t>((before ? 1u : 0u) | (after ? 2u : 0u));
    }
  }
}

}  // namespace zlevo
