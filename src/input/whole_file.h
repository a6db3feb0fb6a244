// Reading a whole input file into memory.
#pragma once

#include <string>

#include "zlevo/error.h"

// The bytes of the file. Fails with kOpenFailed when the file cannot be
// opened and kReadFailed when reading it fails (a folder, an I/O error); the
// message names the file and gives the system's reason.
zlevo::Expected<std::string> ReadWholeFile(const std::string& fileName);
