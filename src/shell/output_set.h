// The output files of a run, put in place together: each is written under
// its temporary name, and none replaces an earlier file of its name unless
// every one of them is whole.
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "report/temporary_output.h"

class OutputSet {
 public:
  OutputSet() = default;
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;
  // Whatever was not put in place goes.
  ~OutputSet() { Discard(); }

  // Opens an output for each name, in order, under its temporary name. A
  // file that cannot be created is reported on `out`; the ones opened are
  // then removed and false is returned.
  bool Open(const std::vector<std::string>& names, std::ostream& out);

  // The stream of the i-th name.
  TemporaryOutput& stream(std::size_t i) { return streams_[i]; }

  // Closes every output and checks that all it was given reached the disk;
  // only then puts them in place, in the reverse order of opening, so the
  // first one opened appears last. A failure is reported on `out` and
  // leaves the earlier files that were not yet replaced as they were.
  bool Commit(std::ostream& out);

  // Removes every temporary file not put in place, and forgets them all.
  void Discard();

 private:
  std::vector<std::string> names_;
  std::deque<TemporaryOutput> streams_;  // a deque keeps the streams where they are
  std::size_t placed_ = 0;             // how many, from the last, are in place
};
