// A record table as the readers leave it, and a dialog run on it.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "calendar/calendar.h"
#include "shell/set_options.h"

struct DialogRun {
  RunState s;
  std::filesystem::path dir;
  int status = -1;
  std::string transcript;

  // The input file lives in a fresh folder, so any output lands there.
  explicit DialogRun(const std::string& inputName = "poll.txt") {
    std::string pattern = (std::filesystem::temp_directory_path() / "zlevo-dialog-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir = pattern;
    s.inFileName = (dir / inputName).string();
  }
  ~DialogRun() { std::filesystem::remove_all(dir); }

  void Add(const std::string& label, float value, int y, int m, int d) {
    s.inRecord.push_back(inData{label, value, 1000, m, d, y, 0});
    s.nRec = static_cast<std::int64_t>(s.inRecord.size() - 1);
    const std::int64_t serial = MDY2serial(y, m, d);
    if (serial < s.minDate) s.minDate = serial;
    if (serial > s.maxDate) s.maxDate = serial;
    std::set<std::string> labels;
    for (std::size_t i = 1; i < s.inRecord.size(); ++i) labels.insert(s.inRecord[i].varname);
    s.nVar = static_cast<int>(labels.size());
  }

  void Run(const std::string& answers) {
    std::istringstream in(answers);
    std::ostringstream out;
    status = SetOptions(s, in, out);
    transcript = out.str();
  }
};

// year, month, day of a serial day
inline std::string Ymd(std::int64_t serial) {
  int y = 0, m = 0, d = 0;
  Serial2MDY(serial, y, m, d);
  return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}
