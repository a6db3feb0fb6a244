/*
 * Rewrites one terminal line in place. Show returns the carriage, writes the new text and pads
 * with blanks over any longer text that was there before. It keeps that width so Clear can blank
 * the line and End can leave it. Due spaces writes a tenth of a second apart.
 */
#include "shell/terminal_line.h"

#include <cstdio>

std::string DurationText(double seconds) {
  char text[48];
  // Below 99.5 the rounded value stays under 100 s; above it, 1101.2 rounds to 1101 and gives 18
  // min 21 s.
  if (seconds < 99.5) {
    std::snprintf(text, sizeof text, "%.0f s", seconds);
  } else {
    const long whole = static_cast<long>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
  }
  return text;
}

TerminalLine::TerminalLine(std::ostream& terminal, bool shown)
    : terminal_(terminal),
      shown_(shown),
      start_(std::chrono::steady_clock::now()),
      shownAt_(start_) {}

double TerminalLine::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

bool TerminalLine::Due() const {
  return std::chrono::steady_clock::now() - shownAt_ >= std::chrono::milliseconds(100);
}

void TerminalLine::Show(const std::string& text) {
  if (!shown_) return;
  shownAt_ = std::chrono::steady_clock::now();
  // Blanks over what is left of a longer line before.
  terminal_ << "\r" << text << std::string(width_ > text.size() ? width_ - text.size() : 0, ' ');
  width_ = text.size();
  terminal_.flush();
}

void TerminalLine::Clear() {
  if (!shown_ || width_ == 0) return;
  terminal_ << "\r" << std::string(width_, ' ') << "\r";
  terminal_.flush();
  width_ = 0;
}

void TerminalLine::End() {
  if (!shown_ || width_ == 0) return;
  terminal_ << "\n";
  terminal_.flush();
  width_ = 0;
}
