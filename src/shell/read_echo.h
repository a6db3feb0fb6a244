// What the dialog program shows of the reading of its input as it goes: a
// Stata file's header, every record kept (not with --quiet) and every record
// skipped, and the counts at the end. Texts of the file go to the screen with
// their control characters escaped (EscapeControls).
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "zlevo/read.h"

class ReadEcho : public zlevo::ReadListener {
 public:
  ReadEcho(std::ostream& out, zlevo::FileKind kind, bool quiet)
      : out_(out), kind_(kind), quiet_(quiet) {}

  void StataHeaderRead(const zlevo::StataHeader& header) override;
  void RecordKept(const zlevo::RecordRead& record) override;
  void RecordSkipped(const zlevo::SkippedRecord& skipped) override;

  // A text or csv file: how many records were read and skipped.
  void Summary(const std::string& fileName) const;
  // A Stata file: the records left out, by why, when there are any.
  void StataSummary() const;
  // A warning line when more than a tenth of the records read were skipped
  // (and some were kept: a reading that keeps none fails anyway).
  void SkipWarning() const;
  std::int64_t skipped() const { return skipped_; }
  std::int64_t records() const { return kept_ + skipped_; }

 private:
  std::ostream& out_;
  const zlevo::FileKind kind_;
  const bool quiet_;
  std::int64_t kept_ = 0;
  std::int64_t skipped_ = 0;
  std::int64_t stataRecords_ = 0;
  // Skipped Stata records by the kinds StataSummary names.
  std::int64_t skippedBy_[6] = {};
};

// The header lines of a Stata file, as far as its walk came.
void PrintStataHeader(const zlevo::StataHeader& header, std::ostream& out);
