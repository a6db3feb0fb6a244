// A bootstrap band as the charts shade it behind a Mood line.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <span>

namespace zlevo {

// A path element for dimension d (0-based) over the points i = 0.. of the
// bounds: an area from the upper bound forward and back along the lower
// one, in the dimension's colour, broken where a bound is not finite. x(i)
// places point i, y(v) a value.
void WriteBandPath(std::ostream& svg, std::size_t d, std::span<const double> lower,
                   std::span<const double> upper, const std::function<double(std::size_t)>& x,
                   const std::function<double(double)>& y);

}  // namespace zlevo
