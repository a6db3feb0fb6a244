// The text a column gives each record when it serves as the series label or
// as a date written out: a text column's field, a long text (strL) looked up
// in the strls element, or, for a numeric column, the label of its value (the
// number itself written out when the value has no label).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stata/dta_bytes.h"
#include "stata/dta_header.h"
#include "stata/dta_strls.h"
#include "stata/dta_value_labels.h"

class DtaColumnText {
 public:
  // Gets column `column` ready: for a long-text column every record's
  // reference is resolved, for a numeric column its value labels are read.
  // Fails (FileFault) when the file is damaged where the column needs it.
  zlevo::Error Prepare(const DtaBytes& file, const DtaLayout& layout, std::int64_t column);

  // The text of record `record`; nullopt for a missing number.
  std::optional<std::string> Text(std::int64_t record) const;

 private:
  const DtaBytes* file_ = nullptr;
  const DtaLayout* layout_ = nullptr;
  std::int64_t column_ = 0;
  DtaStrls strls_;
  std::vector<std::string_view> longTexts_;  // by record, for a long-text column
  DtaValueLabels labels_;
};

// A number as a series label: a whole number in digits ("3"), any other the
// shortest text that reads back as the same float.
std::string NumberText(float value);
