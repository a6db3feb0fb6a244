// The csv reader's side of zlevo::CsvFile: the file's text, its separator
// and its columns.
#pragma once

#include <string>
#include <vector>

#include "zlevo/read.h"

struct zlevo::CsvFile::Contents {
  std::string fileName;
  std::string text;  // the whole file, a byte-order mark included
  char separator = ',';
  std::vector<std::string> columns{""};  // lowered, entry 0 unused
};
