/*
 * Builds the texts shown around long estimations: a notice that estimates an iteration's duration
 * from its pair count, and a progress line that projects the time left.
 */
#include "shell/long_run.h"

#include <cstdio>

#include "shell/terminal_line.h"

std::string LongRunNotice(std::uint64_t pairs) {
  const double n = static_cast<double>(pairs);
  char text[200];
  std::snprintf(text, sizeof text,
                "This estimation visits about %.1f billion pairs of readings in each iteration: "
                "at 1 to 2 ns a pair, an iteration takes about ",
                n / 1e9);
  return text + DurationText(n * 1e-9) + " to " + DurationText(n * 2e-9) + ".";
}

std::string IterationProgressText(int dimension, int iteration, double share, double seconds) {
  char text[96];
  std::snprintf(text, sizeof text, "Dimension %d, iteration %d: %.0f%% done", dimension, iteration,
                100.0 * share);
  // At 0 nothing can be projected and at 1 nothing is left; at 0.25 after 30 s, 90 s remain.
  if (share <= 0.0 || share >= 1.0) return text;
  return text + (", about " + DurationText(seconds / share * (1.0 - share)) + " left in it");
}
