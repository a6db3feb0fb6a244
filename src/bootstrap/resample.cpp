/*
 * Builds one bootstrap replicate's data from the generator it is given: ResampleSeries picks whole
 * series with replacement, and RedrawReadings gives each reading a fresh binomial percentage. Both
 * take their draws from that rng, so the order of the calls changes the results.
 */
#include "bootstrap/resample.h"

#include <cstdint>

#include "bootstrap/binomial.h"

namespace zlevo {

PeriodTable ResampleSeries(const PeriodTable& table, Xoshiro256& rng) {
  PeriodTable drawn;
  drawn.nperiods = table.nperiods;
  drawn.records = table.records;
  const auto count = static_cast<std::uint64_t>(table.nSeries());
  for (std::uint64_t i = 0; i < count; ++i) {
    const auto v = static_cast<std::size_t>(rng.Below(count));
    drawn.labels.push_back(table.labels[v]);
    // Series v's cells are the half-open range first[v] .. first[v + 1] of period and value.
    const auto from = static_cast<std::ptrdiff_t>(table.first[v]);
    const auto to = static_cast<std::ptrdiff_t>(table.first[v + 1]);
    drawn.period.insert(drawn.period.end(), table.period.begin() + from, table.period.begin() + to);
    drawn.value.insert(drawn.value.end(), table.value.begin() + from, table.value.begin() + to);
    // The new end offset lets the drawn table be read with the same first[i] .. first[i + 1] rule.
    drawn.first.push_back(drawn.period.size());
  }
  return drawn;
}

void RedrawReadings(std::span<const Reading> from, std::vector<Reading>& into, Xoshiro256& rng) {
  // A reading without a case count weighs as 1000 cases in the estimation.
  constexpr std::int64_t kUnknownCases = 1000;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const std::int64_t n = from[i].ncases > 0 ? from[i].ncases : kUnknownCases;
    const double share = static_cast<double>(from[i].value) / 100.0;
    const std::int64_t k = DrawBinomial(n, share, rng);
    // For example, value 37.5 with 8 cases draws k from Binomial(8, 0.375), and k = 3 gives back
    // 37.5.
    into[i].value = static_cast<float>(100.0 * static_cast<double>(k) / static_cast<double>(n));
  }
}

}  // namespace zlevo
