// The earliest and the latest of the serial days seen.
#pragma once

#include <algorithm>
#include <cstdint>

class DayRange {
 public:
  void Add(std::int64_t day) {
    first_ = empty_ ? day : std::min(first_, day);
    last_ = empty_ ? day : std::max(last_, day);
    empty_ = false;
  }
  bool empty() const { return empty_; }
  // 0 while empty.
  std::int64_t first() const { return first_; }
  std::int64_t last() const { return last_; }

 private:
  bool empty_ = true;
  std::int64_t first_ = 0;
  std::int64_t last_ = 0;
};
