// The dialog's answers, read a line at a time. A whole line is at hand, so
// an answer can be looked at up to its line end and given back, and no line
// grows without end: a line longer than the cap ends the input there, with a
// note on the screen.
#pragma once

#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>

// The longest answer line taken: 1 MiB.
inline constexpr std::size_t kMaxAnswerBytes = 1024 * 1024;

class AnswerLines : public std::streambuf {
 public:
  AnswerLines(std::streambuf& source, std::ostream& screen, std::size_t maxLine = kMaxAnswerBytes)
      : source_(source), screen_(screen), maxLine_(maxLine) {}

  // Whether a line passed the cap; nothing is read after it.
  bool tooLong() const { return tooLong_; }

 protected:
  int_type underflow() override;

 private:
  std::streambuf& source_;
  std::ostream& screen_;
  std::size_t maxLine_;
  std::string line_, next_;
  bool tooLong_ = false;
};
