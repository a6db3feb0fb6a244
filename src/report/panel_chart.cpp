/*
 * Draws a grid of small SVG panels, one per unit, and splits many units over several charts.
 * ChartUnitOf copies each unit's results into 0-based arrays keyed by day. WritePanelChart then
 * takes its axes and time ticks from all the units in the span it is given, not only the current
 * chart's slice, so all charts drawn from one span share their scales. Each panel draws its bands
 * before its Mood lines, so the lines lie on top.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <locale>
#include <span>
#include <sstream>

#include "calendar/calendar.h"
#include "report/band_path.h"
#include "report/svg_text.h"
#include "zlevo/panel_plot.h"

namespace zlevo {

namespace {

constexpr std::size_t kColumns = 5;
// A unit's cell, and the plot area inside it.
constexpr double kCellW = 220.0, kCellH = 150.0;
constexpr double kInLeft = 42.0, kInRight = 12.0, kInTop = 24.0, kInBottom = 26.0;
constexpr double kMargin = 16.0, kTop = 74.0;
// Longer names are cut in the panel's title (the tooltip has them whole).
constexpr std::size_t kTitleChars = 30;
constexpr int kMostTimeTicks = 4;

struct Axes {
  std::int64_t dayLo = 0, dayHi = 1;
  double lo = 0.0, hi = 1.0, step = 0.5;
};

Axes SharedAxes(std::span<const ChartUnit> units) {
  Axes a;
  std::int64_t dayLo = INT64_MAX, dayHi = INT64_MIN;
  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const ChartUnit& u : units) {
    // Units that were not estimated, or that have no periods, neither widen nor narrow the axes.
    if (!u.estimated || u.days.empty()) continue;
    dayLo = std::min(dayLo, u.days.front());
    dayHi = std::max(dayHi, u.days.back());
    // The value axis holds the bands too.
    for (const auto* shown : {&u.moods, &u.lower, &u.upper}) {
      for (const auto& values : *shown) {
        for (double v : values) {
          if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
        }
      }
    }
  }
  // When no unit is usable, dayLo stays above dayHi, so the default range of 0 to 1 is kept.
  if (dayLo <= dayHi) a.dayLo = dayLo, a.dayHi = dayHi;
  // A single day is widened by one on each side so that x never divides by zero: if every unit
  // sits at day 40000, the axis runs from 39999 to 40001.
  if (a.dayHi == a.dayLo) a.dayLo -= 1, a.dayHi += 1;
  if (!(lo <= hi)) lo = 0.0, hi = 1.0;
  // A flat series, say every value equal to 2, becomes 1 to 3, which keeps the value axis from
  // dividing by zero in the same way.
  if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) lo -= 1.0, hi += 1.0;
  a.step = NiceStep(lo, hi, 4.0);
  // Both ends are rounded outward to multiples of the step: with a step of 0.5, values from -0.3
  // to 1.2 give an axis from -0.5 to 1.5.
  a.lo = std::floor(lo / a.step) * a.step;
  a.hi = std::ceil(hi / a.step) * a.step;
  return a;
}

struct TimeTick {
  std::int64_t day;
  std::string label;
};

// Round dates inside the axis, the densest rule that gives at most a few:
// month starts (1, 2, 3 or 6 months apart), then years (1, 2, 5, 10, ...).
std::vector<TimeTick> TimeTicks(const Axes& a) {
  int y0 = 0, m0 = 0, d0 = 0, y1 = 0, m1 = 0, d1 = 0;
  Serial2MDY(a.dayLo, y0, m0, d0);
  Serial2MDY(a.dayHi, y1, m1, d1);
  std::vector<TimeTick> ticks;
  // Month indices count year*12 + month - 1, so a step of 3 keeps months 1, 4, 7 and 10. Since 12
  // is divisible by every step tried, the same months are picked each year.
  auto months = [&](int step) {
    ticks.clear();
    for (long long k = y0 * 12LL + m0 - 1; k <= y1 * 12LL + m1 - 1; ++k) {
      if (k % step != 0) continue;
      const int year = static_cast<int>(k / 12), month = static_cast<int>(k % 12) + 1;
      const std::int64_t day = MDY2serial(year, month, 1);
      if (day < a.dayLo || day > a.dayHi) continue;
      char text[16];
      std::snprintf(text, sizeof text, "%d-%02d", year, month);
      ticks.push_back({day, text});
    }
  };
  auto years = [&](int step) {
    ticks.clear();
    for (int year = y0; year <= y1; ++year) {
      const std::int64_t day = MDY2serial(year, 1, 1);
      if (year % step != 0 || day < a.dayLo || day > a.dayHi) continue;
      ticks.push_back({day, std::to_string(year)});
    }
  };
  // Under three calendar years, month starts are tried from the densest step. If even 6-month
  // steps give more than four ticks, years take over.
  if (y1 - y0 < 3) {
    for (int step : {1, 2, 3, 6}) {
      months(step);
      if (ticks.size() <= kMostTimeTicks) break;
    }
    // Months are kept only when they give two to four ticks; a window inside a single month gives
    // none and falls through to years.
    if (ticks.size() >= 2 && ticks.size() <= kMostTimeTicks) return ticks;
  }
  for (int step : {1, 2, 5, 10, 20, 25, 50, 100, 200, 500, 1000, 2000, 5000}) {
    years(step);
    if (ticks.size() <= kMostTimeTicks) break;
  }
  // Spans of three years or more keep the year ticks even if there are few. Shorter spans with
  // fewer than two ticks fall back to the axis ends.
  if (ticks.size() >= 2 || y1 - y0 >= 3) return ticks;
  // A window of days within a month or two: its two ends.
  ticks.clear();
  for (std::int64_t day : {a.dayLo, a.dayHi}) {
    int y = 0, m = 0, d = 0;
    Serial2MDY(day, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%d-%02d-%02d", y, m, d);
    ticks.push_back({day, text});
  }
  return ticks;
}

// Cuts names longer than kTitleChars bytes to fewer bytes than that, then appends a fixed
// three-byte marker.
std::string Shortened(const std::string& name) {
  if (name.size() <= kTitleChars) return name;
  // Continuation bytes have the form 10xxxxxx, and backing up over them leaves cut on a
  // character's first byte, so substr keeps only whole characters. A 40-byte name keeps its first
  // 29 bytes, or fewer when byte 29 falls mid-character.
  std::size_t cut = kTitleChars - 1;
  // Not inside a character of several bytes.
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return name.substr(0, cut) + "\xE2\x80\xA6";
}

}  // namespace

// Unit vectors are 1-based with index 0 unused, so elements 1..nperiods are copied into 0-based
// vectors; each source must hold at least nperiods + 1 values.
ChartUnit ChartUnitOf(const UnitEstimate& unit, const Bands* bands) {
  ChartUnit c;
  c.name = unit.name;
  c.estimated = unit.estimated();
  if (!c.estimated) return c;
  // days[i] is the first day of period i + 1, and it is the x position of every value stored at
  // index i.
  for (int t = 1; t <= unit.layout.nperiods; ++t) c.days.push_back(PeriodFirstDay(unit.layout, t));
  for (const DimensionResult& d : unit.estimation.dimensions) {
    c.moods.emplace_back(d.mood.begin() + 1, d.mood.begin() + 1 + unit.layout.nperiods);
  }
  if (bands != nullptr) {
    for (const DimensionBand& b : bands->dimensions) {
      c.lower.emplace_back(b.lower.begin() + 1, b.lower.begin() + 1 + unit.layout.nperiods);
      c.upper.emplace_back(b.upper.begin() + 1, b.upper.begin() + 1 + unit.layout.nperiods);
    }
  }
  return c;
}

std::size_t ChartCount(std::size_t units) {
  return units == 0 ? 1 : (units + kUnitsPerChart - 1) / kUnitsPerChart;
}

void WritePanelChart(std::ostream& svg, std::span<const ChartUnit> units,
                     const PanelChartInfo& info) {
  const Axes axes = SharedAxes(units);
  const std::vector<TimeTick> ticks = TimeTicks(axes);
  // info.chart is 1-based. A number past the last chart clamps begin to the end, and then no
  // panels are drawn.
  const std::size_t begin = std::min(units.size(), (info.chart - 1) * kUnitsPerChart);
  const std::size_t end = std::min(units.size(), begin + kUnitsPerChart);
  const std::size_t n = end - begin;
  // For example, seven units give 5 columns and 2 rows, on a canvas 2*16 + 5*220 = 1132 wide and
  // 74 + 2*150 + 16 = 390 high.
  const std::size_t columns = std::max<std::size_t>(1, std::min(kColumns, n));
  const std::size_t rows = std::max<std::size_t>(1, (n + columns - 1) / columns);
  const double width = 2 * kMargin + static_cast<double>(columns) * kCellW;
  const double height = kTop + static_cast<double>(rows) * kCellH + kMargin;

  std::ostringstream o;
  o.imbue(std::locale::classic());
  std::string title = info.title;
  if (info.charts > 1) {
    title += " (chart " + std::to_string(info.chart) + " of " + std::to_string(info.charts) + ")";
  }
  OpenSvg(o, width, height, 10, title);
  o << "<text x=\"" << Num(kMargin) << "\" y=\"30\" font-size=\"19\" font-weight=\"bold\" "
    << "fill=\"#222\">" << Escape(title) << "</text>\n";
  o << "<text x=\"" << Num(kMargin) << "\" y=\"50\" font-size=\"13\" fill=\"#555\">"
    << Escape(info.subtitle) << "</text>\n";
  if (info.dimensions == 2) {
    double lx = width - kMargin - 2 * 110.0;
    for (int d = 0; d < 2; ++d, lx += 110.0) {
      o << "<line x1=\"" << Num(lx) << "\" y1=\"62\" x2=\"" << Num(lx + 22)
        << "\" y2=\"62\" stroke=\""
        << kMoodColours[d] << "\" stroke-width=\"2.5\"/><text x=\"" << Num(lx + 28)
        << "\" y=\"66\" font-size=\"12\" fill=\"#222\">Dimension " << d + 1 << "</text>\n";
    }
  }

  // Panels fill each row left to right: with 5 columns, panel 6 sits at column 1, row 1, and its
  // cell starts at (236, 224).
  for (std::size_t k = 0; k < n; ++k) {
    const ChartUnit& u = units[begin + k];
    const double cx = kMargin + static_cast<double>(k % columns) * kCellW;
    const double cy = kTop + static_cast<double>(k / columns) * kCellH;
    const double left = cx + kInLeft, right = cx + kCellW - kInRight;
    const double top = cy + kInTop, bottom = cy + kCellH - kInBottom;
    // Days and values map linearly into the plot area. SharedAxes widens a zero span on either
    // axis before this point, so the divisors here are not zero.
    auto x = [&](std::int64_t day) {
      return left + static_cast<double>(day - axes.dayLo) * (right - left) /
                        static_cast<double>(axes.dayHi - axes.dayLo);
    };
    auto y = [&](double v) { return top + (axes.hi - v) * (bottom - top) / (axes.hi - axes.lo); };

    o << "<g class=\"unit\"><title>" << Escape(u.name) << "</title>\n";
    o << "<text x=\"" << Num(left) << "\" y=\"" << Num(cy + 15) << "\" font-size=\"12\" "
      << "font-weight=\"bold\" fill=\"#222\">" << Escape(Shortened(u.name)) << "</text>\n";
    o << "<rect x=\"" << Num(left) << "\" y=\"" << Num(top) << "\" width=\"" << Num(right - left)
      << "\" height=\"" << Num(bottom - top) << "\" fill=\"" << (u.estimated ? "none" : "#f4f4f4")
      << "\" stroke=\"#bbb\"/>\n";
    // The value axis: grid lines, and their values on the panel's left.
    for (double v = axes.lo; v <= axes.hi + axes.step * 1e-6; v += axes.step) {
      // The loop bound allows an extra millionth of a step so that accumulated rounding does not
      // drop the top grid line.
      o << "<line x1=\"" << Num(left) << "\" y1=\"" << Num(y(v)) << "\" x2=\"" << Num(right)
        << "\" y2=\"" << Num(y(v)) << "\" stroke=\"#e8e8e8\"/><text x=\"" << Num(left - 4)
        << "\" y=\"" << Num(y(v) + 3.5) << "\" text-anchor=\"end\" fill=\"#555\">"
        << TickText(v, axes.step) << "</text>\n";
    }
    for (const TimeTick& t : ticks) {
      o << "<line x1=\"" << Num(x(t.day)) << "\" y1=\"" << Num(bottom) << "\" x2=\""
        << Num(x(t.day)) << "\" y2=\"" << Num(bottom + 4) << "\" stroke=\"#888\"/><text x=\""
        << Num(x(t.day)) << "\" y=\"" << Num(bottom + 15) << "\" text-anchor=\"middle\" "
        << "fill=\"#555\">" << Escape(t.label) << "</text>\n";
    }
    if (!u.estimated) {
      o << "<text x=\"" << Num((left + right) / 2) << "\" y=\"" << Num((top + bottom) / 2 + 4)
        << "\" text-anchor=\"middle\" fill=\"#777\">not estimated</text>\n";
    }
    const auto at = [&](std::size_t t) { return x(u.days[t]); };
    for (std::size_t d = 0; d < u.lower.size() && d < u.upper.size(); ++d) {
      const std::size_t points = std::min(u.days.size(), u.lower[d].size());
      WriteBandPath(o, d, std::span(u.lower[d]).first(points), std::span(u.upper[d]).first(points),
                    at, y);
    }
    for (std::size_t d = 0; d < u.moods.size(); ++d) {
      o << "<path class=\"mood\" data-dimension=\"" << d + 1 << "\" fill=\"none\" stroke=\""
        << kMoodColours[d] << "\" stroke-width=\"1.6\" stroke-linejoin=\"round\" d=\"";
      bool drawing = false;
      // A non-finite value ends the current subpath, and the next finite value starts a new one
      // with M.
      for (std::size_t t = 0; t < u.moods[d].size() && t < u.days.size(); ++t) {
        const double v = u.moods[d][t];
        if (!std::isfinite(v)) {
          drawing = false;
          continue;
        }
        o << (t > 0 ? " " : "") << (drawing ? "L" : "M") << Num(x(u.days[t])) << "," << Num(y(v));
        drawing = true;
      }
      o << "\"/>\n";
    }
    o << "</g>\n";
  }
  o << "</svg>\n";
  svg << o.str();
}

}  // namespace zlevo
