#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calendar/calendar.h"
#include "zlevo/read.h"

namespace {

// Each reading's series number, by the first appearance of its label.
std::vector<int> NumberLabels(const std::vector<zlevo::Reading>& readings, int& count) {
  std::vector<int> labelNo(readings.size(), 0);
  // Views into the readings' own labels: nothing moves while the map lives.
  std::unordered_map<std::string_view, int> numberOf;
  numberOf.reserve(64);
  count = 0;
  std::string_view previous;
  int previousNo = 0;
  for (std::size_t j = 0; j < readings.size(); ++j) {
    std::string_view label = readings[j].varname;
    if (j > 0 && label == previous) {
      labelNo[j] = previousNo;
      continue;
    }
    auto [it, inserted] = numberOf.try_emplace(label, count + 1);
    if (inserted) ++count;
    previous = label;
    previousNo = it->second;
    labelNo[j] = previousNo;
  }
  return labelNo;
}

}  // namespace

namespace zlevo {

int LDSort(std::vector<Reading>& readings) {
  int count = 0;
  const std::vector<int> labelNo = NumberLabels(readings, count);
  // The sort key is the pair (series number, serial day), so no packed
  // number can run one series into the next.
  std::vector<std::int64_t> day(readings.size());
  for (std::size_t j = 0; j < readings.size(); ++j) {
    day[j] = MDY2serial(readings[j].year, readings[j].month, readings[j].day);
  }
  auto before = [&](std::size_t a, std::size_t b) {
    return labelNo[a] != labelNo[b] ? labelNo[a] < labelNo[b] : day[a] < day[b];
  };

  // Input that is already grouped by series and dated in order is the usual
  // case: leave it untouched.
  bool inOrder = true;
  for (std::size_t j = 1; j < readings.size() && inOrder; ++j) inOrder = !before(j, j - 1);
  if (inOrder) return count;

  // Stable, so readings of one series on one day keep their order.
  std::vector<std::size_t> order(readings.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), before);
  std::vector<Reading> sorted;
  sorted.reserve(readings.size());
  for (std::size_t from : order) sorted.push_back(std::move(readings[from]));
  readings = std::move(sorted);
  return count;
}

}  // namespace zlevo
