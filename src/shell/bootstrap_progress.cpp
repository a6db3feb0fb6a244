#include "shell/bootstrap_progress.h"

#include <cstdio>

namespace {

std::string Duration(double seconds) {
  char text[48];
  if (seconds < 99.5) {
    std::snprintf(text, sizeof text, "%.0f s", seconds);
  } else {
    const long whole = static_cast<long>(seconds + 0.5);
    std::snprintf(text, sizeof text, "%ld min %02ld s", whole / 60, whole % 60);
  }
  return text;
}

}  // namespace

std::string ProgressText(int done, int total, double seconds) {
  char text[96];
  const double rate = seconds > 0.0 ? done / seconds : 0.0;
  std::snprintf(text, sizeof text, "Bootstrap: %d/%d replicates, %.1f a second, ", done, total,
                rate);
  if (done >= total) return text + ("done in " + Duration(seconds));
  if (rate <= 0.0) return text + std::string("time left unknown");
  return text + ("about " + Duration((total - done) / rate) + " left");
}

BootstrapProgress::BootstrapProgress(std::ostream& terminal, bool shown)
    : terminal_(terminal),
      shown_(shown),
      start_(std::chrono::steady_clock::now()),
      shownAt_(start_) {}

void BootstrapProgress::operator()(int done, int total) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  const bool last = done >= total;
  if (!last && now - shownAt_ < std::chrono::milliseconds(100)) return;
  shownAt_ = now;
  const std::string line =
      ProgressText(done, total, std::chrono::duration<double>(now - start_).count());
  // Blanks over what is left of a longer line before.
  terminal_ << "\r" << line << std::string(width_ > line.size() ? width_ - line.size() : 0, ' ');
  width_ = line.size();
  if (last) terminal_ << "\n";
  terminal_.flush();
}
