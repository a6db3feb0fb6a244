#include "shell/answer_lines.h"

AnswerLines::int_type AnswerLines::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (tooLong_) return traits_type::eof();
  next_.clear();
  for (;;) {
    const int_type c = source_.sbumpc();
    if (traits_type::eq_int_type(c, traits_type::eof())) break;
    next_ += traits_type::to_char_type(c);
    if (traits_type::to_char_type(c) == '\n') break;
    if (next_.size() > maxLine_) {
      tooLong_ = true;
      next_.clear();
      next_.shrink_to_fit();
      screen_ << "\nAn answer longer than " << maxLine_ << " bytes ends the input here.\n";
      return traits_type::eof();
    }
  }
  // At the end of the input the last line stays, so what was read of it can
  // still be given back.
  if (next_.empty()) return traits_type::eof();
  line_.swap(next_);
  setg(line_.data(), line_.data(), line_.data() + line_.size());
  return traits_type::to_int_type(*gptr());
}
