/*
 * Builds the progress text and hands it to a TerminalLine, which holds whether the line is shown,
 * when a rewrite is due and the time passed.
 */
#include "shell/bootstrap_progress.h"

#include <cstdio>

std::string ProgressText(int done, int total, double seconds) {
  char text[96];
  // With no time passed the rate is 0, which gives "time left unknown" rather than a division by
  // zero.
  const double rate = seconds > 0.0 ? done / seconds : 0.0;
  std::snprintf(text, sizeof text, "Bootstrap: %d/%d replicates, %.1f a second, ", done, total,
                rate);
  if (done >= total) return text + ("done in " + DurationText(seconds));
  if (rate <= 0.0) return text + std::string("time left unknown");
  // Example: 250 of 1000 after 10 s gives 25 a second and 750 / 25 = 30 s left.
  return text + ("about " + DurationText((total - done) / rate) + " left");
}

BootstrapProgress::BootstrapProgress(std::ostream& terminal, bool shown)
    : line_(terminal, shown) {}

void BootstrapProgress::operator()(int done, int total) {
  if (!line_.shown()) return;
  const bool last = done >= total;
  // The last call always writes, even when a rewrite is not yet due, so the line ends showing
  // "done".
  if (!last && !line_.Due()) return;
  line_.Show(ProgressText(done, total, line_.Seconds()));
  if (last) line_.End();
}
