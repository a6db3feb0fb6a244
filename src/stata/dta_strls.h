// The long texts (strL) of a tagged Stata file: the GSO entries of its strls
// element, indexed once by their (v, o) key so that every record's reference
// is found without a search.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "stata/dta_bytes.h"
#include "stata/dta_header.h"

struct StrLKey {
  std::uint64_t v = 0;  // the column the text was stored for
  std::uint64_t o = 0;  // the record it was stored for
  bool operator==(const StrLKey&) const = default;
};

// The (v, o) of an 8-byte reference in the data section. Releases split the
// 8 bytes differently: 117 gives v and o 4 bytes each, 118 gives v 2 and o 6,
// 119 gives v 3 and o 5; each part is in the file's byte order.
StrLKey SplitStrLReference(const std::uint8_t* reference, int release, bool bigEndian);

class DtaStrls {
 public:
  // Indexes the strls element of `file`; fails (FileFault) when it is
  // damaged.
  zlevo::Error Index(const DtaBytes& file, const DtaLayout& layout);

  // The text behind a reference: (0, 0) is the empty text; nullopt when no
  // GSO entry has the key. The text ends before its first NUL, as a
  // fixed-width text does.
  std::optional<std::string_view> Find(StrLKey key) const;

 private:
  struct KeyHash {
    std::size_t operator()(const StrLKey& k) const {
      return std::hash<std::uint64_t>()(k.v * 0x9E3779B97F4A7C15ULL ^ k.o);
    }
  };
  std::unordered_map<StrLKey, std::string_view, KeyHash> texts_;
};
