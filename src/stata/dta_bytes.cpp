/*
 * Load opens the file at its end to learn the size, then reads it whole from the start; bytes_ is
 * replaced only when every step succeeds.
 */
#include "stata/dta_bytes.h"

#include <fstream>

bool DtaBytes::Load(const std::string& fileName) {
  std::ifstream file(fileName, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size < 0) return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  file.seekg(0);
  if (size > 0 && !file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  bytes_ = std::move(bytes);
  return true;
}
