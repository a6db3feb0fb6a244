#include "report/output_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "reason unknown"; }

}  // namespace

bool OpenOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out) {
  // Renaming over a folder would fail only after the whole estimation.
  std::error_code ec;
  if (std::filesystem::is_directory(finalName, ec)) {
    out << "\nUnable to create the output file " << finalName << ": it is a folder\n";
    return false;
  }
  errno = 0;
  if (!file.open(finalName)) {
    const int error = errno;
    out << "\nUnable to create the output file " << finalName << ": " << Reason(error) << "\n";
    return false;
  }
  return true;
}

bool CloseOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out) {
  // Closing writes what is still buffered; an earlier failed write has
  // already left the stream failed.
  if (file.is_open()) file.close();
  if (!file.fail()) return true;
  out << "\nUnable to write the output file " << finalName << " (is the disk full?)\n";
  return false;
}

bool PlaceOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out) {
  if (file.MoveInto(finalName)) return true;
  const int error = errno;
  out << "\nUnable to put the output file " << finalName << " in place: " << Reason(error) << "\n";
  return false;
}
