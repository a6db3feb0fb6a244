// The program's entry: banner, remembered input file, reading, options.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "shell/run_state.h"

// Where the remembered-file note lives and what the environment says.
struct Environment {
  std::string user;  // USER, empty when unset
  std::string home;  // HOME, empty when unset
};

// Runs the whole program on the given console; returns the exit status. An
// answer line longer than kMaxAnswerBytes ends the input with status 2.
int ZLevo(RunState& state, std::istream& in, std::ostream& out, const Environment& env);

// The remembered-file note: "/Users/USER/LastFile.txt" where that folder
// exists, else "HOME/LastFile.txt"; empty when neither is known.
std::string LastFilePath(const Environment& env);

// Looks for the first line end of the file named by state.inFileName and
// sets state.opSys to "Windows" (CR LF) or "Mac OS X" (LF or CR alone).
// Returns 1 when the file cannot be opened (errno says why), else 0.
int testMac(RunState& state);
