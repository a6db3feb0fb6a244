#include "input/ld_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calendar/calendar.h"

namespace {

// Numbers every record's label by its first appearance; returns the count.
int NumberLabels(RunState& state) {
  const std::int64_t n = state.N;
  state.labelNo.assign(static_cast<std::size_t>(n) + 1, 0);
  // Views into the records' own labels: nothing moves while the map lives.
  std::unordered_map<std::string_view, int> numberOf;
  numberOf.reserve(64);
  int count = 0;
  std::string_view previous;
  int previousNo = 0;
  for (std::int64_t j = 1; j <= n; ++j) {
    std::string_view label = state.inRecord[j].varname;
    if (j > 1 && label == previous) {
      state.labelNo[j] = previousNo;
      continue;
    }
    auto [it, inserted] = numberOf.try_emplace(label, count + 1);
    if (inserted) ++count;
    previous = label;
    previousNo = it->second;
    state.labelNo[j] = previousNo;
  }
  return count;
}

bool Before(int labelA, std::int64_t dayA, int labelB, std::int64_t dayB) {
  return labelA != labelB ? labelA < labelB : dayA < dayB;
}

}  // namespace

void LDSort(RunState& state) {
  const std::int64_t n = state.N;
  if (n <= 0) {
    state.nVar = 0;
    return;
  }
  state.nVar = NumberLabels(state);

  // The sort key is the pair (label number, serial day); sortCrit holds the
  // day, so no packed number can run one series into the next.
  state.sortCrit.assign(static_cast<std::size_t>(n) + 1, 0);
  for (std::int64_t j = 1; j <= n; ++j) {
    const inData& r = state.inRecord[j];
    state.sortCrit[j] = MDY2serial(r.year, r.month, r.day);
  }

  // Input that is already grouped by series and dated in order is the usual
  // case: leave it untouched.
  bool inOrder = true;
  for (std::int64_t j = 2; j <= n && inOrder; ++j) {
    if (Before(state.labelNo[j], state.sortCrit[j], state.labelNo[j - 1], state.sortCrit[j - 1])) {
      inOrder = false;
    }
  }
  if (inOrder) return;

  // Stable, so records of one series on one day keep their file order.
  std::vector<std::int64_t> order(static_cast<std::size_t>(n));
  std::iota(order.begin(), order.end(), std::int64_t{1});
  std::stable_sort(order.begin(), order.end(), [&state](std::int64_t a, std::int64_t b) {
    return Before(state.labelNo[a], state.sortCrit[a], state.labelNo[b], state.sortCrit[b]);
  });

  std::vector<inData> records(static_cast<std::size_t>(n) + 1);
  std::vector<int> labels(static_cast<std::size_t>(n) + 1, 0);
  std::vector<std::int64_t> keys(static_cast<std::size_t>(n) + 1, 0);
  for (std::int64_t slot = 1; slot <= n; ++slot) {
    std::int64_t from = order[static_cast<std::size_t>(slot - 1)];
    records[slot] = std::move(state.inRecord[from]);
    labels[slot] = state.labelNo[from];
    keys[slot] = state.sortCrit[from];
  }
  // Slots beyond N (if any) are not part of the table; keep them as they are.
  for (std::size_t slot = static_cast<std::size_t>(n) + 1; slot < state.inRecord.size(); ++slot) {
    records.push_back(std::move(state.inRecord[slot]));
  }
  state.inRecord = std::move(records);
  state.labelNo = std::move(labels);
  state.sortCrit = std::move(keys);
}
