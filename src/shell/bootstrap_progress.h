// The progress line of a bootstrap on the terminal: replicates done of all,
// the rate and the time left, rewritten in place.
#pragma once

#include <ostream>
#include <string>

#include "shell/terminal_line.h"

// The line's text after `seconds` with `done` of `total` replicates done.
std::string ProgressText(int done, int total, double seconds);

class BootstrapProgress {
 public:
  // Writes to `terminal`, or nowhere when `shown` is false.
  BootstrapProgress(std::ostream& terminal, bool shown);

  // Told as replicates finish: rewrites the line at most ten times a second,
  // and ends it when all are done.
  void operator()(int done, int total);

 private:
  TerminalLine line_;
};
