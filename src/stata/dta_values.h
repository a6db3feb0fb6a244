// Decoding one value of the data section, shared by the first reading and
// the selection scan.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "stata/dta_bytes.h"
#include "stata/dta_header.h"

struct DtaValue {
  bool missing = false;      // one of Stata's missing codes, or not a number
  std::int64_t integer = 0;  // byte, int and long columns
  float real = 0.0f;         // every numeric column; a double narrowed to float
  double number = 0.0;       // every numeric column at full precision (dates in milliseconds)
  std::string_view text;     // text columns (a long-text column gives none)
};

// Stata's missing values. From release 113 the top of each type's range
// holds the 27 codes ., .a to .z; before, each type had one code at its top.
inline bool IsMissingInteger(DtaColumn::Kind kind, std::int64_t v, int release) {
  const bool many = release >= 113;
  switch (kind) {
    case DtaColumn::Kind::kByte: return many ? v >= 101 : v == 127;
    case DtaColumn::Kind::kInt: return many ? v >= 32741 : v == 32767;
    case DtaColumn::Kind::kLong: return many ? v >= 2147483621LL : v == 2147483647LL;
    default: return false;
  }
}

inline DtaValue DecodeDtaValue(const DtaBytes& file, const DtaLayout& layout, std::int64_t record,
                               std::int64_t column) {
  const DtaColumn& col = layout.columns[column];
  const std::uint8_t* p = file.data() + layout.dataOffset + (record - 1) * layout.recordSize +
                          layout.valueOffset[column];
  const bool big = layout.bigEndian;
  DtaValue v;
  switch (col.kind) {
    case DtaColumn::Kind::kByte:
      v.integer = static_cast<std::int8_t>(p[0]);
      break;
    case DtaColumn::Kind::kInt:
      v.integer = static_cast<std::int16_t>(DtaBytes::LoadUnsigned(p, 2, big));
      break;
    case DtaColumn::Kind::kLong:
      v.integer = static_cast<std::int32_t>(DtaBytes::LoadUnsigned(p, 4, big));
      break;
    case DtaColumn::Kind::kFloat: {
      float f = std::bit_cast<float>(static_cast<std::uint32_t>(DtaBytes::LoadUnsigned(p, 4, big)));
      v.missing = std::isnan(f) || f >= 0x1p127f;
      v.real = f;
      v.number = f;
      return v;
    }
    case DtaColumn::Kind::kDouble: {
      double d = std::bit_cast<double>(DtaBytes::LoadUnsigned(p, 8, big));
      v.missing = std::isnan(d) || d >= 0x1p1023;
      v.real = static_cast<float>(d);
      v.number = d;
      return v;
    }
    case DtaColumn::Kind::kText:
      v.text = FieldText({reinterpret_cast<const char*>(p), static_cast<std::size_t>(col.size)});
      return v;
    case DtaColumn::Kind::kStrL:
      return v;
  }
  v.missing = IsMissingInteger(col.kind, v.integer, layout.release);
  v.real = static_cast<float>(v.integer);
  v.number = static_cast<double>(v.integer);
  return v;
}
