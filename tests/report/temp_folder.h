// A fresh folder for a test's files, removed with everything in it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct TempFolder {
  std::filesystem::path dir;
  TempFolder() {
    // mkdtemp replaces the trailing six X characters in place, so the pattern has to be a writable
    // std::string buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "zlevo-report-XXXXXX").string();
    // A failure is recorded without stopping the test, and the object is still constructed.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    dir = pattern;
  }
  ~TempFolder() { std::filesystem::remove_all(dir); }
  // Copying is deleted so that two objects never remove the same folder.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The file is read whole and in binary mode, so tests compare the exact bytes.
  static std::string Text(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream all;
    all << f.rdbuf();
    return all.str();
  }
};
