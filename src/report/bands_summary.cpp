/*
 * Writes the plain-text summary of a bootstrap: the run's settings, then for each dimension the
 * replicates used and left out with their reasons, the mean band width, and a warning when
 * tooManyLeftOut reports it. BandsCaption gives the chart's one-line caption.
 */
#include <cstdio>
#include <string>

#include "report/stream_format.h"
#include "zlevo/bands_output.h"

namespace zlevo {

namespace {

std::string Printed(const char* format, double x) {
  char text[64];
  std::snprintf(text, sizeof text, format, x);
  return text;
}

// "0", or the count and its reasons: "3 (2 did not converge, 1 not finite)".
std::string LeftOutText(const LeftOut& left) {
  std::string text = std::to_string(left.total());
  std::string reasons;
  // Zero counts are left out, so only actual reasons are listed. With none, the bare total is
  // shown. For example, 2 not converged, 0 not finite and 1 with no series gives "3 (2 did not
  // converge, 1 with no series left to estimate from)" when total() is 3.
  auto add = [&reasons](int count, const char* why) {
    if (count == 0) return;
    reasons += (reasons.empty() ? "" : ", ") + std::to_string(count) + why;
  };
  add(left.notConverged, " did not converge");
  add(left.notFinite, " with a Mood that is not finite");
  add(left.noSeries, " with no series left to estimate from");
  return reasons.empty() ? text : text + " (" + reasons + ")";
}

}  // namespace

// %g drops trailing zeros, so a level of 95 prints as "95" and 97.5 as "97.5".
std::string BandsCaption(double level, int replicates) {
  return "shaded: " + Printed("%g", level) + "% band of " + std::to_string(replicates) +
         " bootstrap replicates";
}

void WriteBandsSummary(std::ostream& o, const Bands& bands) {
  const StreamFormat format(o, std::ios::fmtflags{}, std::ios::left);
  o << "\n\nBootstrap Bands\n---------------\n";
  o << "Replicates:       " << bands.replicates << "\n";
  o << "Resampled:        "
    << (bands.scheme == Resample::kSeries ? "series, drawn with replacement"
                                          : "readings, redrawn from their case counts")
    << "\n";
  o << "Seed:             " << bands.seed << "\n";
  o << "Level:            " << Printed("%g", bands.level) << " %\n";
  for (std::size_t p = 0; p < bands.dimensions.size(); ++p) {
    const DimensionBand& d = bands.dimensions[p];
    o << "\nDimension " << p + 1 << "\n";
    o << "Replicates used:  " << d.used << "\n";
    o << "Left out:         " << LeftOutText(d.leftOut) << "\n";
    o << "Mean band width:  " << Printed("%.3f", d.meanWidth) << "\n";
    if (bands.tooManyLeftOut(p)) {
      o << "Warning: more than 5% of the replicates were left out; the band rests on the "
        << d.used << " that were not.\n";
    }
  }
}

}  // namespace zlevo
