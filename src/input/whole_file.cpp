/*
 * Reads a file's bytes into one string in binary mode, so no line-end translation happens. The
 * size from fstat only reserves space, and the read loop alone decides the length.
 */
#include "input/whole_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

zlevo::Expected<std::string> ReadWholeFile(const std::string& fileName) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fileName.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) {
    return zlevo::Error(zlevo::Errc::kOpenFailed,
                        "Unable to open " + fileName + ": " + std::strerror(errno));
  }
  std::string content;
  struct stat info {};
  // The size is used only for a regular file that reports more than zero bytes. A pipe, or a file
  // that reports zero, is still read whole by the loop, just without the reservation.
  if (::fstat(::fileno(file.get()), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    content.reserve(static_cast<std::size_t>(info.st_size));
  }
  char chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) content.append(chunk, got);
  // fread returns 0 both at end of file and on error; ferror tells them apart, so a failed read is
  // not returned as an empty file.
  if (std::ferror(file.get())) {
    return zlevo::Error(zlevo::Errc::kReadFailed,
                        "Unable to read " + fileName + ": " + std::strerror(errno));
  }
  return content;
}
