// Value labels: the texts a Stata file gives the numbers of an encoded column
// (Stata's way of storing repeated texts such as series names as numbers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stata/dta_bytes.h"
#include "stata/dta_header.h"

class DtaValueLabels {
 public:
  // Loads the table that column `column` names. A column that names no table,
  // or a table the file does not hold, leaves no labels (Stata then shows the
  // numbers). Fails (FileFault) when the tables are damaged.
  zlevo::Error Load(const DtaBytes& file, const DtaLayout& layout, std::int64_t column);

  // The label of `value`, or null when it has none.
  const std::string_view* Find(std::int64_t value) const {
    auto it = labels_.find(value);
    return it == labels_.end() ? nullptr : &it->second;
  }
  bool empty() const { return labels_.empty(); }

 private:
  // Reads one table of `length` bytes at `at` into labels_.
  zlevo::Error ReadTable(const DtaBytes& file, std::int64_t at, std::int64_t length, bool big);

  std::unordered_map<std::int64_t, std::string_view> labels_;
};
