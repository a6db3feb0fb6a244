// Text and numbers as the charts write them into SVG.
#pragma once

#include <ostream>
#include <string>

namespace zlevo {

// The lines of the first and second dimension's Mood: blue and orange of
// the Okabe-Ito palette, apart for every kind of colour vision, and in grey
// print too.
inline constexpr const char* kMoodColours[] = {"#0072B2", "#D55E00"};

// The text with XML's special characters escaped and control characters
// (not allowed in XML 1.0) left out.
std::string Escape(const std::string& text);

// A coordinate with one decimal, in the C locale whatever the user's.
std::string Num(double v);

// A tick value with the decimals its step needs (2.5 needs one).
std::string TickText(double v, double step);

// The XML declaration, the svg element of the given size and font size, the
// chart's title and a white background.
void OpenSvg(std::ostream& o, double width, double height, int fontSize, const std::string& title);

// A step of 1, 2, 2.5 or 5 times a power of ten that cuts [lo, hi] into
// about `parts` parts.
double NiceStep(double lo, double hi, double parts = 5.0);

}  // namespace zlevo
