// Helpers for the Stata tests: files built byte by byte, temporary files,
// the expected values written beside the fixtures, and a reader run.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "shell/data_in.h"
#include "shell/run_state.h"

namespace dta_test {

using Bytes = std::vector<std::uint8_t>;

inline std::string DataPath(const std::string& name) {
  return std::string(ZLEVO_TEST_DATA) + "/stata/" + name;
}

inline Bytes ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void Put(Bytes& b, std::uint64_t v, int width, bool big = false) {
  for (int i = 0; i < width; ++i) {
    int shift = 8 * (big ? width - 1 - i : i);
    b.push_back(static_cast<std::uint8_t>(v >> shift));
  }
}
inline void PutFloat(Bytes& b, float f, bool big = false) {
  Put(b, std::bit_cast<std::uint32_t>(f), 4, big);
}
inline void PutDouble(Bytes& b, double d, bool big = false) {
  Put(b, std::bit_cast<std::uint64_t>(d), 8, big);
}
inline void PutText(Bytes& b, const std::string& s, std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) b.push_back(i < s.size() ? s[i] : 0);
}

struct BinaryColumn {
  std::uint8_t type;  // 251..255 numeric, below that a text width
  std::string name;
  std::string format = "";  // display format ("%tm"); none when empty
};

// A binary-header file (releases 108 to 115) with the given records appended
// after a header whose only expansion field is the terminating one.
inline Bytes BinaryDta(int release, const std::vector<BinaryColumn>& columns, std::int32_t N,
                       const Bytes& data, bool big = false) {
  const std::size_t K = columns.size();
  const std::size_t formatWidth = release >= 114 ? 49 : 12;
  Bytes b{static_cast<std::uint8_t>(release), static_cast<std::uint8_t>(big ? 1 : 2), 1, 0};
  Put(b, K, 2, big);
  Put(b, static_cast<std::uint32_t>(N), 4, big);
  PutText(b, "", 81 + 18);
  for (const auto& c : columns) b.push_back(c.type);
  for (const auto& c : columns) PutText(b, c.name, 33);
  PutText(b, "", 2 * (K + 1));
  for (const auto& c : columns) PutText(b, c.format, formatWidth);
  PutText(b, "", K * (33 + 81));
  PutText(b, "", 5);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// A file in the temporary folder, removed when the object goes.
class TempFile {
 public:
  explicit TempFile(const Bytes& bytes, const std::string& suffix = ".dta") {
    static int counter = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("zlevo-") + (info ? info->name() : "t") + "-" +
                       std::to_string(getpid()) + "-" + std::to_string(++counter) + suffix;
    for (char& ch : name)
      if (ch == '/') ch = '_';
    path_ = (std::filesystem::temp_directory_path() / name).string();
    std::ofstream f(path_, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ~TempFile() { std::filesystem::remove(path_); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The dialog program's reading of `path` (DataIn) with `answers` on
// standard input: its status, its screen and the records it keeps.
struct ReadRun {
  RunState state;
  int rc = -1;
  std::string out;
};

inline void ReadFile(ReadRun& run, const std::string& path, const std::string& answers = "") {
  run.state.clockYear = 2024;
  std::istringstream in(answers);
  std::ostringstream out;
  run.rc = DataIn(run.state, path, in, out);
  run.out = out.str();
}

// The values pandas read back from a fixture: a header line, then one line
// per record, an empty field for a missing value.
struct Expected {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;

  int Column(const std::string& name) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == name) return static_cast<int>(i);
    ADD_FAILURE() << "no column " << name;
    return 0;
  }
};

inline std::vector<std::string> SplitComma(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream s(line);
  while (std::getline(s, field, ',')) fields.push_back(field);
  if (!line.empty() && line.back() == ',') fields.push_back("");
  return fields;
}

inline Expected LoadExpected(const std::string& name) {
  Expected e;
  std::ifstream f(DataPath(name + ".csv"));
  std::string line;
  std::getline(f, line);
  e.columns = SplitComma(line);
  while (std::getline(f, line)) e.rows.push_back(SplitComma(line));
  return e;
}

}  // namespace dta_test
