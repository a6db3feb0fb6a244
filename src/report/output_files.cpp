#include "report/output_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "reason unknown"; }

}  // namespace

std::string TemporaryOutputName(const std::string& finalName) {
  return finalName + ".tmp-" + std::to_string(static_cast<long>(::getpid()));
}

bool OpenOutput(std::ofstream& file, const std::string& finalName, std::ostream& out) {
  // Renaming over a folder would fail only after the whole estimation.
  std::error_code ec;
  if (std::filesystem::is_directory(finalName, ec)) {
    out << "\nUnable to create the output file " << finalName << ": it is a folder\n";
    return false;
  }
  errno = 0;
  file.open(TemporaryOutputName(finalName), std::ios::out | std::ios::trunc);
  if (!file.is_open()) {
    const int error = errno;
    out << "\nUnable to create the output file " << finalName << ": " << Reason(error) << "\n";
    return false;
  }
  return true;
}

bool CloseOutput(std::ofstream& file, const std::string& finalName, std::ostream& out) {
  // Closing flushes what is still buffered; an earlier failed write has
  // already left the stream failed.
  if (file.is_open()) file.close();
  if (!file.fail()) return true;
  out << "\nUnable to write the output file " << finalName << " (is the disk full?)\n";
  return false;
}

bool PlaceOutput(const std::string& finalName, std::ostream& out) {
  if (std::rename(TemporaryOutputName(finalName).c_str(), finalName.c_str()) == 0) return true;
  const int error = errno;
  out << "\nUnable to put the output file " << finalName << " in place: " << Reason(error) << "\n";
  return false;
}

void DiscardOutput(std::ofstream& file, const std::string& finalName) {
  if (file.is_open()) file.close();
  std::remove(TemporaryOutputName(finalName).c_str());
}

namespace {

void DiscardBoth(RunState& s) {
  DiscardOutput(s.outCsv, s.outFileCsv);
  DiscardOutput(s.outLog, s.outFileLog);
}

}  // namespace

bool OpenOutputFiles(RunState& s, std::ostream& out) {
  if (OpenOutput(s.outCsv, s.outFileCsv, out) && OpenOutput(s.outLog, s.outFileLog, out)) {
    return true;
  }
  DiscardBoth(s);
  return false;
}

bool CommitOutputFiles(RunState& s, std::ostream& out) {
  const bool written =
      CloseOutput(s.outCsv, s.outFileCsv, out) && CloseOutput(s.outLog, s.outFileLog, out);
  if (!written || !PlaceOutput(s.outFileLog, out)) {
    out << "No output file was saved; earlier files of these names are unchanged.\n";
    DiscardBoth(s);
    return false;
  }
  if (!PlaceOutput(s.outFileCsv, out)) {
    out << "The log " << s.outFileLog << " is new, but the output data file was not saved.\n";
    DiscardBoth(s);
    return false;
  }
  return true;
}
