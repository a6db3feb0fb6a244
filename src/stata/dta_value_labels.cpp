#include "stata/dta_value_labels.h"

namespace {

bool At(const DtaBytes& file, std::int64_t at, std::string_view text) {
  return file.Has(at, static_cast<std::int64_t>(text.size())) &&
         file.View(at, static_cast<std::int64_t>(text.size())) == text;
}

}  // namespace

zlevo::Error DtaValueLabels::Load(const DtaBytes& file, const DtaLayout& layout,
                                 std::int64_t column) {
  labels_.clear();
  const bool big = layout.bigEndian;
  const std::int64_t width = layout.valueLabelNameWidth;

  std::int64_t names = layout.valueLabelNamesOffset;
  if (layout.tagged) {
    if (!At(file, names, "<value_label_names>"))
      return FileFault("the <value_label_names> element is not where the map says");
    names += 19;
  }
  const std::int64_t field = names + (column - 1) * width;
  if (!file.Has(field, width)) return FileFault("the file ends inside its value-label names");
  const std::string_view name = FieldText(file.View(field, width));
  if (name.empty()) return {};

  // Each table: its length (4 bytes), its name, 3 bytes of padding, the table.
  // The tagged layout wraps each in <lbl> and all of them in <value_labels>;
  // the binary-header layout runs them from the end of the data to the end of
  // the file.
  std::int64_t at = layout.valueLabelsOffset;
  if (layout.tagged) {
    if (!At(file, at, "<value_labels>")) return FileFault("the <value_labels> element is not where the map says");
    at += 14;
  }
  while (true) {
    if (layout.tagged) {
      if (At(file, at, "</value_labels>")) return {};
      if (!At(file, at, "<lbl>")) return FileFault("the <value_labels> element is damaged at offset " + std::to_string(at));
      at += 5;
    } else if (at == file.size()) {
      return {};
    }
    if (!file.Has(at, 4 + width + 3)) return FileFault("the file ends inside its value labels");
    const auto length = static_cast<std::int64_t>(file.Unsigned(at, 4, big));
    const std::string_view tableName = FieldText(file.View(at + 4, width));
    at += 4 + width + 3;
    if (!file.Has(at, length)) return FileFault("the file ends inside its value labels");
    if (tableName == name) {
      if (zlevo::Error e = ReadTable(file, at, length, big)) return e;
    }
    at += length;
    if (layout.tagged) {
      if (!At(file, at, "</lbl>")) return FileFault("the <value_labels> element is damaged at offset " + std::to_string(at));
      at += 6;
    }
  }
}

// n (4 bytes), the length of the texts (4), n offsets into the texts (4 each),
// n values (4 each, signed), then the NUL-terminated texts.
zlevo::Error DtaValueLabels::ReadTable(const DtaBytes& file, std::int64_t at, std::int64_t length,
                                      bool big) {
  const std::string damaged = "a value-label table is damaged";
  if (length < 8) return FileFault(damaged);
  const auto n = static_cast<std::int64_t>(file.Unsigned(at, 4, big));
  const auto textLength = static_cast<std::int64_t>(file.Unsigned(at + 4, 4, big));
  if (n > (length - 8) / 8 || textLength > length - 8 - 8 * n) return FileFault(damaged);
  const std::int64_t offsets = at + 8;
  const std::int64_t values = offsets + 4 * n;
  const std::int64_t texts = values + 4 * n;
  for (std::int64_t i = 0; i < n; ++i) {
    const auto offset = static_cast<std::int64_t>(file.Unsigned(offsets + 4 * i, 4, big));
    const auto value = static_cast<std::int32_t>(file.Unsigned(values + 4 * i, 4, big));
    if (offset >= textLength) return FileFault(damaged);
    labels_.try_emplace(value, FieldText(file.View(texts + offset, textLength - offset)));
  }
  return {};
}
