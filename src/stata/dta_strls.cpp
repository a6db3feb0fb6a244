/*
 * Turns the 8-byte strL references of the data section into (v, o) keys and indexes the GSO
 * entries of the strls element by those keys. Index walks the element from the offset the map
 * gives and stores views into the file's bytes. Find then resolves a key in one lookup, so Index
 * must run first and the file must outlive the index.
 */
#include "stata/dta_strls.h"

StrLKey SplitStrLReference(const std::uint8_t* reference, int release, bool bigEndian) {
  const int vWidth = release == 117 ? 4 : release == 118 ? 2 : 3;
  return StrLKey{DtaBytes::LoadUnsigned(reference, vWidth, bigEndian),
                 DtaBytes::LoadUnsigned(reference + vWidth, 8 - vWidth, bigEndian)};
}

zlevo::Error DtaStrls::Index(const DtaBytes& file, const DtaLayout& layout) {
  texts_.clear();
  const bool big = layout.bigEndian;
  // The o field of a GSO entry is 4 bytes in release 117 and 8 bytes later.
  const int oWidth = layout.release == 117 ? 4 : 8;
  std::int64_t at = layout.strlsOffset;
  if (!file.Has(at, 7) || file.View(at, 7) != "<strls>")
    return FileFault("the <strls> element is not where the map says");
  at += 7;
  while (true) {
    if (file.Has(at, 8) && file.View(at, 8) == "</strls>") return {};
    // "GSO", v (4), o, the type byte and the length (4): 16 bytes in release 117 and 20 later.
    const std::int64_t head = 3 + 4 + oWidth + 1 + 4;
    if (!file.Has(at, head) || file.View(at, 3) != "GSO")
      return FileFault("the <strls> element is damaged at offset " + std::to_string(at));
    StrLKey key{file.Unsigned(at + 3, 4, big), file.Unsigned(at + 7, oWidth, big)};
    const std::uint8_t type = file.data()[at + 7 + oWidth];
    const auto length = static_cast<std::int64_t>(file.Unsigned(at + 8 + oWidth, 4, big));
    at += head;
    if (type != 129 && type != 130)
      return FileFault("a long text has the unknown type " + std::to_string(type));
    if (!file.Has(at, length)) return FileFault("the file ends inside a long text");
    // An ASCII text (129) ends in its NUL; a binary one (130) as written by
    // most tools does too. Either way the text stops at the first NUL.
    texts_.try_emplace(key, FieldText(file.View(at, length)));
    at += length;
  }
}

std::optional<std::string_view> DtaStrls::Find(StrLKey key) const {
  // The (0, 0) reference resolves to empty without a lookup, even when no entry has that key.
  if (key.v == 0 && key.o == 0) return std::string_view();
  auto it = texts_.find(key);
  if (it == texts_.end()) return std::nullopt;
  return it->second;
}
