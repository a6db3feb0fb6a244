/*
 * Works out the text each record of one column shows. Prepare binds the file, layout and column
 * and does the one-off work: for a strL column it resolves every record's reference into
 * longTexts_, and for a numeric column it loads the value labels. Text then reads that state
 * record by record, so Prepare must succeed first. Only pointers and views into the file and
 * layout are kept, so both must outlive this object.
 */
#include "stata/dta_column_text.h"

#include <charconv>
#include <cmath>

#include "stata/dta_values.h"

std::string NumberText(float value) {
  char buffer[64];
  std::to_chars_result r;
  // The bound keeps the int64 cast in range. 3.0f becomes "3", and 2.5f takes the float path as
  // "2.5". 1e20f is whole but not below 2^63, so it is written as a float.
  if (value == std::trunc(value) && std::fabs(value) < 0x1p63f) {
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(value));
  } else {
    r = std::to_chars(buffer, buffer + sizeof buffer, value);
  }
  return std::string(buffer, r.ptr);
}

zlevo::Error DtaColumnText::Prepare(const DtaBytes& file, const DtaLayout& layout,
                                   std::int64_t column) {
  file_ = &file;
  layout_ = &layout;
  column_ = column;
  const DtaColumn& col = layout.columns[column];
  if (col.kind == DtaColumn::Kind::kStrL) {
    if (zlevo::Error e = strls_.Index(file, layout)) return e;
    // Holds N + 1 entries so the vector is indexed by record number 1..N; entry 0 is never filled.
    longTexts_.assign(layout.N + 1, std::string_view());
    for (std::int64_t r = 1; r <= layout.N; ++r) {
      // For example, dataOffset 1000, recordSize 20, valueOffset 8 and record 3 give byte 1000 +
      // 40 + 8 = 1048.
      const std::uint8_t* ref = file.data() + layout.dataOffset + (r - 1) * layout.recordSize +
                                layout.valueOffset[column];
      std::optional<std::string_view> text =
          strls_.Find(SplitStrLReference(ref, layout.release, layout.bigEndian));
      if (!text) {
        return FileFault("record " + std::to_string(r) + " of column " + std::to_string(column) +
                         " (" + layout.labels[column] +
                         ") refers to a long text that the file does not hold");
      }
      longTexts_[r] = *text;
    }
  } else if (col.numeric()) {
    return labels_.Load(file, layout, column);
  }
  return {};
}

std::optional<std::string> DtaColumnText::Text(std::int64_t record) const {
  const DtaColumn& col = layout_->columns[column_];
  if (col.kind == DtaColumn::Kind::kStrL) return std::string(longTexts_[record]);
  DtaValue v = DecodeDtaValue(*file_, *layout_, record, column_);
  if (col.kind == DtaColumn::Kind::kText) return std::string(v.text);
  if (v.missing) return std::nullopt;
  // Labels belong to whole numbers; a float or double column may hold them too.
  std::optional<std::int64_t> key;
  if (col.kind <= DtaColumn::Kind::kLong) {
    key = v.integer;
  } else if (v.real == std::trunc(v.real) && std::fabs(v.real) <= 0x1p31f) {
    key = static_cast<std::int64_t>(v.real);
  }
  if (key) {
    if (const std::string_view* label = labels_.Find(*key)) return std::string(*label);
  }
  return col.kind <= DtaColumn::Kind::kLong ? std::to_string(v.integer) : NumberText(v.real);
}
