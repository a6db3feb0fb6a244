/*
 * Writes one SVG path that shades a band, with one closed subpath for each run of consecutive
 * points where both bounds are finite.
 */
#include "report/band_path.h"

#include <algorithm>
#include <cmath>

#include "report/svg_text.h"

namespace zlevo {

void WriteBandPath(std::ostream& o, std::size_t d, std::span<const double> lower,
                   std::span<const double> upper, const std::function<double(std::size_t)>& x,
                   const std::function<double(double)>& y) {
  const std::size_t n = std::min(lower.size(), upper.size());
  auto finite = [&](std::size_t i) { return std::isfinite(lower[i]) && std::isfinite(upper[i]); };
  o << "<path class=\"band\" data-dimension=\"" << d + 1 << "\" fill=\"" << kMoodColours[d]
    << "\" fill-opacity=\"0.22\" stroke=\"none\" d=\"";
  bool first = true;
  // For example, bounds finite at points 0 to 2 and 5 to 6 give two subpaths: M and L along upper
  // 0..2, L back along lower 2..0, then Z, and the same again for 5..6.
  for (std::size_t i = 0; i < n;) {
    if (!finite(i)) {
      ++i;
      continue;
    }
    std::size_t last = i;
    while (last + 1 < n && finite(last + 1)) ++last;
    for (std::size_t k = i; k <= last; ++k) {
      o << (first ? "" : " ") << (k == i ? "M" : "L") << Num(x(k)) << "," << Num(y(upper[k]));
      first = false;
    }
    // k-- > i counts down from last to i inclusive, and it does not underflow when i is 0.
    for (std::size_t k = last + 1; k-- > i;) o << " L" << Num(x(k)) << "," << Num(y(lower[k]));
    o << " Z";
    i = last + 1;
  }
  o << "\"/>\n";
}

}  // namespace zlevo
