// The Stata reader's side of zlevo::StataFile: the file's bytes and the
// layout its header walk found.
#pragma once

#include <string>

#include "stata/dta_bytes.h"
#include "stata/dta_header.h"
#include "zlevo/read.h"

struct zlevo::StataFile::Contents {
  std::string fileName;
  DtaBytes bytes;
  DtaLayout layout;
  StataHeader header;
};
