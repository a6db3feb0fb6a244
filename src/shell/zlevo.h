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

// Runs the whole program on the given console; returns the exit status.
int ZLevo(RunState& state, std::istream& in, std::ostream& out, const Environment& env);
