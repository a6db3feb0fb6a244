// A line on the terminal that is rewritten in place: the progress of work
// that takes long. Nothing is written when it is not shown (no terminal, or
// --quiet).
#pragma once

#include <chrono>
#include <cstddef>
#include <ostream>
#include <string>

// A duration as the progress lines give it: "6 s", "18 min 21 s".
std::string DurationText(double seconds);

class TerminalLine {
 public:
  // Writes to `terminal`, or nowhere when `shown` is false.
  TerminalLine(std::ostream& terminal, bool shown);

  bool shown() const { return shown_; }
  // Seconds since the line was made.
  double Seconds() const;
  // Whether a tenth of a second has passed since the line was last written:
  // more often is only flicker.
  bool Due() const;
  // Rewrites the line with `text`.
  void Show(const std::string& text);
  // Blanks the line and returns to its start, for other output.
  void Clear();
  // Leaves the line as it is and goes on below it.
  void End();

 private:
  std::ostream& terminal_;
  bool shown_;
  std::chrono::steady_clock::time_point start_, shownAt_;
  std::size_t width_ = 0;  // of the line now on the terminal
};
