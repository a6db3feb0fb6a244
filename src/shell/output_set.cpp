/*
 * Implements OutputSet in three steps. Open creates one temporary per name and keeps names_ and
 * streams_ side by side. Commit first closes and checks every output, then places them last to
 * first while counting placed_. Discard removes the temporaries that placed_ does not cover, and
 * it runs on every failure path and from the destructor.
 */
#include "shell/output_set.h"

#include "report/output_files.h"

bool OutputSet::Open(const std::vector<std::string>& names, std::ostream& out) {
  for (const std::string& name : names) {
    names_.push_back(name);
    streams_.emplace_back();
    if (!OpenOutput(streams_.back(), name, out)) {
      // Its own temporary was not created: only the earlier ones go.
      names_.pop_back();
      streams_.pop_back();
      Discard();
      return false;
    }
  }
  return true;
}

bool OutputSet::Commit(std::ostream& out) {
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (!CloseOutput(streams_[i], names_[i], out)) {
      out << "No output file was saved; earlier files of these names are unchanged.\n";
      Discard();
      return false;
    }
  }
  // `k-- > 0` tests before it decrements, so the unsigned k runs 2, 1, 0 for three names without
  // wrapping, and placed_ counts the placed tail.
  for (std::size_t k = names_.size(); k-- > 0;) {
    if (!PlaceOutput(streams_[k], names_[k], out)) {
      if (placed_ == 0) {
        out << "No output file was saved; earlier files of these names are unchanged.\n";
      } else {
        // The placed files are the last placed_ ones: with 4 names and placed_ 2, first is 2 and
        // names_[2], names_[3] are listed.
        const std::size_t first = names_.size() - placed_;
        out << "Only ";
        for (std::size_t j = first; j < names_.size(); ++j) {
          out << (j > first ? ", " : "") << names_[j];
        }
        out << (placed_ == 1 ? " is" : " are") << " new; the other output files were not saved.\n";
      }
      Discard();
      return false;
    }
    ++placed_;
  }
  return true;
}

void OutputSet::Discard() {
  // Only indices below names_.size() - placed_ are discarded, since the placed tail now holds the
  // real files: with 3 names and placed_ 1, i runs 0 and 1.
  for (std::size_t i = 0; i + placed_ < names_.size(); ++i) streams_[i].Discard();
  names_.clear();
  streams_.clear();
  placed_ = 0;
}
