/*
 * Helpers for writing SVG charts: they escape text for XML, format coordinates and tick labels
 * through snprintf, write the document's opening elements and pick a round axis step.
 */
#include "report/svg_text.h"

#include <cmath>
#include <cstdio>

namespace zlevo {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters other than tab are dropped. Bytes from 0x80 up pass through
        // unchanged, so UTF-8 text survives.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
        break;
    }
  }
  return out;
}

std::string Num(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  return buffer;
}

std::string TickText(double v, double step) {
  int decimals = 0;
  // Finds the fewest decimals, up to 6, at which step is a whole number within a relative 1e-6:
  // 2.5 stops at 1 (25) and 0.25 at 2.
  while (decimals < 6) {
    const double scaled = step * std::pow(10.0, decimals);
    if (std::fabs(scaled - std::round(scaled)) < 1e-6 * scaled) break;
    ++decimals;
  }
  char buffer[48];
  // A v within a billionth of a step of zero prints as 0, so rounding error cannot give "-0.0".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(v) < step * 1e-9 ? 0.0 : v);
  return buffer;
}

void OpenSvg(std::ostream& o, double width, double height, int fontSize, const std::string& title) {
  o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Num(width) << "\" height=\""
    << Num(height) << "\" viewBox=\"0 0 " << Num(width) << " " << Num(height)
    << "\" font-family=\"Helvetica, Arial, sans-serif\" font-size=\"" << fontSize << "\">\n";
  o << "<title>" << Escape(title) << "</title>\n";
  o << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

double NiceStep(double lo, double hi, double parts) {
  const double rough = (hi - lo) / parts;
  const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
  // Example: lo 0, hi 37 and 5 parts give rough 7.4 and magnitude 1. The first factor times 1 that
  // is at least 7.4 is 10, so the step is 10.
  for (double f : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (f * magnitude >= rough) return f * magnitude;
  }
  return 10.0 * magnitude;
}

}  // namespace zlevo
