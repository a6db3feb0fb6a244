// A stream's number format, set for one piece of the report and given
// back afterwards: the report never depends on, nor leaves behind, what the
// caller's stream was set to.
#pragma once

#include <ios>
#include <ostream>

namespace zlevo {

class StreamFormat {
 public:
  // Sets `o` to decimal integers, the given notation of floating-point
  // numbers (fixed, or none for %g's) and justification, blank fill, and
  // no pending width.
  StreamFormat(std::ostream& o, std::ios::fmtflags notation, std::ios::fmtflags justification)
      : o_(o), flags_(o.flags()), precision_(o.precision()), fill_(o.fill()) {
    o.flags(std::ios::dec | std::ios::skipws | notation | justification);
    o.fill(' ');
    o.width(0);
  }
  ~StreamFormat() {
    o_.flags(flags_);
    o_.precision(precision_);
    o_.fill(fill_);
  }
  StreamFormat(const StreamFormat&) = delete;
  StreamFormat& operator=(const StreamFormat&) = delete;

 private:
  std::ostream& o_;
  std::ios::fmtflags flags_;
  std::streamsize precision_;
  char fill_;
};

}  // namespace zlevo
