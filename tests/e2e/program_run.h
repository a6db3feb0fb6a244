// Runs the built program as a child process in a fresh folder, with the
// dialog's answers on standard input and a throw-away home folder, so no
// remembered-file note of the user is read or written.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct ProgramRun {
  std::filesystem::path dir;
  int status = -1;

  ProgramRun() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zlevo-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir = pattern;
  }
  ~ProgramRun() { std::filesystem::remove_all(dir); }

  // Copies a file of the source tree into the run's folder under `name`.
  void Bring(const std::string& source, const std::string& name) {
    std::filesystem::copy_file(std::filesystem::path(ZLEVO_SOURCE_DIR) / source, dir / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // The input file is named relative to the run's folder, so the name folds
  // to lower case harmlessly and the output lands beside it.
  // Every run starts without a remembered-file note.
  void Run(const std::string& answers) {
    std::filesystem::remove_all(dir / "home");
    std::filesystem::create_directory(dir / "home");
    { std::ofstream(dir / "answers.txt") << answers; }
    const std::string d = dir.string();
    const std::string command = "cd '" + d + "' && HOME='" + d + "/home' USER=zlevo-e2e-nobody '" +
                                ZLEVO_BINARY + "' < answers.txt > screen.txt 2>&1";
    const int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  // The same with command-line arguments; what the program writes to
  // standard error goes to errors.txt.
  void RunWith(const std::vector<std::string>& args, const std::string& answers) {
    std::filesystem::remove_all(dir / "home");
    std::filesystem::create_directory(dir / "home");
    { std::ofstream(dir / "answers.txt") << answers; }
    const std::string d = dir.string();
    std::string command =
        "cd '" + d + "' && HOME='" + d + "/home' USER=zlevo-e2e-nobody '" + ZLEVO_BINARY + "'";
    for (const std::string& arg : args) {
      std::string quoted;
      for (char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
      command += " '" + quoted + "'";
    }
    command += " < answers.txt > screen.txt 2> errors.txt";
    const int raw = std::system(command.c_str());
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }

  std::string Text(const std::string& name) const {
    std::ifstream file(dir / name, std::ios::binary);
    std::stringstream all;
    all << file.rdbuf();
    return all.str();
  }

  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::istringstream text(Text(name));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

// Column `col` (0-based) of a comma-separated file, header skipped.
inline std::vector<double> Column(const std::vector<std::string>& lines, int col) {
  std::vector<double> values;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream fields(lines[i]);
    std::string field;
    for (int c = 0; c <= col; ++c) std::getline(fields, field, ',');
    values.push_back(std::stod(field));
  }
  return values;
}

inline double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
  const double n = static_cast<double>(a.size());
  double ma = 0, mb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
  double sab = 0, saa = 0, sbb = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    sab += (a[i] - ma) * (b[i] - mb);
    saa += (a[i] - ma) * (a[i] - ma);
    sbb += (b[i] - mb) * (b[i] - mb);
  }
  return sab / std::sqrt(saa * sbb);
}
