// The whitespace text reader on arbitrary file contents: what it reads comes
// back ordered by series and date, every record it leaves out is told, and
// UTF-16 text is refused before any record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "checks.h"
#include "zlevo/read.h"

namespace {

// The pivot of two-digit years is fixed so a finding replays the same way
// in every year.
constexpr int kClockYear = 2024;

// Counts what it is told.
struct Count : zlevo::ReadListener {
  std::int64_t kept = 0, skipped = 0;
  void RecordKept(const zlevo::RecordRead&) override { ++kept; }
  void RecordSkipped(const zlevo::SkippedRecord&) override { ++skipped; }
};

}  // namespace

using fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content(reinterpret_cast<const char*>(data), size);
  Count told;
  const zlevo::Expected<zlevo::FileReadings> read =
      zlevo::ReadTextContent(content, "fuzz.txt", kClockYear, &told);
  if (!read) {
    // No record readable, or UTF-16 text (NUL bytes in the first line)
    // refused before any record.
    const zlevo::Errc code = read.error().code;
    Check(code == zlevo::Errc::kNoRecords || code == zlevo::Errc::kReadFailed);
    Check(told.kept == 0);
    if (code == zlevo::Errc::kReadFailed) Check(told.skipped == 0);
    return 0;
  }
  fuzz::CheckReadings(*read);
  fuzz::CheckCounts(*read);
  for (const zlevo::Reading& r : read->readings) {
    const std::int64_t day = MDY2serial(r.year, r.month, r.day);
    Check(day >= read->earliest && day <= read->latest);
  }
  Check(told.kept == static_cast<std::int64_t>(read->readings.size()));
  Check(told.skipped == static_cast<std::int64_t>(read->skipped.size()));
  return 0;
}
