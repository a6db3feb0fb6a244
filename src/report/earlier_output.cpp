#include "report/earlier_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "zlevo/bands_output.h"
#include "zlevo/panel_report.h"

namespace {

// The log's first line names the input file, which may be long.
constexpr std::size_t kFirstLineBytes = 64 * 1024;

// The first lines this program writes: the series csv's header for each
// interval and number of dimensions, the log's heading, the chart's XML
// declaration. Kept in step with the writers by the end-to-end test that
// has every kind of run replace the one before.
bool IsSeriesHeader(const std::string& line) {
  for (const char* date : {"Date,", "Year,Month,", "Year,Quarter,", "FirstYear,LastYear,", "Year,"}) {
    for (const char* mood : {"Mood", "Mood(1),Mood(2)"}) {
      if (line == std::string(date) + mood) return true;
    }
  }
  return false;
}

// The results document opens with a line of its own and names the program
// on the next.
constexpr const char* kJsonOpening[] = {"{", "  \"program\": \"zlevo64\","};

bool IsBandsHeader(const std::string& line) {
  for (char interval : {'d', 'm', 'q', 'o', 'a'}) {
    for (int dimensions : {1, 2}) {
      if (line == zlevo::BandsHeader(interval, dimensions)) return true;
    }
  }
  return false;
}

// A panel's csv, with or without the band columns.
bool IsPanelHeader(const std::string& line) {
  for (char interval : {'d', 'm', 'q', 'o', 'a'}) {
    for (int dimensions : {1, 2}) {
      for (bool bands : {false, true}) {
        std::ostringstream header;
        zlevo::WritePanelCsvHeader(header, interval, dimensions, bands);
        if (header.str() == line + "\n") return true;
      }
    }
  }
  return false;
}

bool IsFirstLineOf(OutputKind kind, const std::string& line) {
  switch (kind) {
    case OutputKind::kCsv: return IsSeriesHeader(line);
    case OutputKind::kLog:
      return line.starts_with("Estimation Report for File: ") ||
             line.starts_with("Panel Estimation Report for File: ");
    case OutputKind::kSvg: return line == "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    case OutputKind::kPanelCsv: return IsPanelHeader(line);
    case OutputKind::kLoadingsCsv:
      return line == "No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation" ||
             line == "Unit,No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation";
    case OutputKind::kJson: return line == kJsonOpening[0];
    case OutputKind::kBands: return IsBandsHeader(line);
  }
  return false;
}

// The first `count` lines of the plain file at `name`, without their line
// ends; false when the file cannot be read or has fewer complete lines.
bool FirstLines(const std::string& name, std::size_t count, std::vector<std::string>& lines) {
  // No link is followed and no device or pipe waited on.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  lines.assign(1, std::string());
  bool found = false;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char chunk[4096];
    while (!found && lines.back().size() < kFirstLineBytes) {
      const ssize_t n = ::read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      for (ssize_t i = 0; i < n && !found; ++i) {
        if (chunk[i] != '\n') {
          lines.back() += chunk[i];
        } else if (lines.size() == count) {
          found = true;
        } else {
          lines.emplace_back();
        }
      }
    }
  }
  ::close(fd);
  return found;
}

}  // namespace

AtOutputName WhatIsAt(const std::string& name, OutputKind kind) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0) return AtOutputName::kNothing;
  if (S_ISDIR(st.st_mode)) return AtOutputName::kFolder;
  if (!S_ISREG(st.st_mode)) return AtOutputName::kOtherFile;
  std::vector<std::string> lines;
  if (!FirstLines(name, kind == OutputKind::kJson ? 2 : 1, lines)) return AtOutputName::kOtherFile;
  const bool earlier = IsFirstLineOf(kind, lines[0]) &&
                       (kind != OutputKind::kJson || lines[1] == kJsonOpening[1]);
  return earlier ? AtOutputName::kEarlierOutput : AtOutputName::kOtherFile;
}

bool IsWriteProtected(const std::string& name) {
  struct stat st {};
  if (::lstat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // The permission bits say so even to a user (root) whom they do not stop.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(name.c_str(), W_OK) != 0;
}
