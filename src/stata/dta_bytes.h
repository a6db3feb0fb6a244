// A Stata file held in memory, with reads that never pass its end.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "zlevo/error.h"

class DtaBytes {
 public:
  DtaBytes() = default;
  explicit DtaBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  explicit DtaBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes.begin(), bytes.end()) {}

  std::int64_t size() const { return static_cast<std::int64_t>(bytes_.size()); }
  const std::uint8_t* data() const { return reinterpret_cast<const std::uint8_t*>(bytes_.data()); }

  // True when [offset, offset + count) lies inside the file.
  bool Has(std::int64_t offset, std::int64_t count) const {
    return offset >= 0 && count >= 0 && offset <= size() && count <= size() - offset;
  }

  // Multi-byte numbers in the file's byte order; the caller checks Has first.
  std::uint64_t Unsigned(std::int64_t offset, int width, bool bigEndian) const {
    return LoadUnsigned(data() + offset, width, bigEndian);
  }

  std::string_view View(std::int64_t offset, std::int64_t count) const {
    return {bytes_.data() + offset, static_cast<std::size_t>(count)};
  }

  static std::uint64_t LoadUnsigned(const std::uint8_t* p, int width, bool bigEndian) {
    std::uint64_t v = 0;
    if (bigEndian) {
      for (int i = 0; i < width; ++i) v = (v << 8) | p[i];
    } else {
      for (int i = width - 1; i >= 0; --i) v = (v << 8) | p[i];
    }
    return v;
  }

 private:
  std::string bytes_;
};

// The text of a fixed-width field: the bytes before the first NUL, or the
// whole field when it holds none.
inline std::string_view FieldText(std::string_view field) {
  std::size_t nul = field.find('\0');
  return nul == std::string_view::npos ? field : field.substr(0, nul);
}

// A fault of the file's content; `why` says what, the caller names the file.
inline zlevo::Error FileFault(std::string why) {
  return zlevo::Error(zlevo::Errc::kReadFailed, std::move(why));
}
