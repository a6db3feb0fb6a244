#include "zlevo/mood_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <locale>
#include <span>
#include <sstream>
#include <vector>

#include "calendar/calendar.h"
#include "report/band_path.h"
#include "report/svg_text.h"
#include "zlevo/bands_output.h"

namespace zlevo {

namespace {

// The canvas and the plot area's margins, in SVG user units (the top one
// depends on the legend).
constexpr double kWidth = 860.0;
constexpr double kHeight = 480.0;
constexpr double kLeft = 78.0;
constexpr double kRight = 28.0;
constexpr double kBottom = 66.0;
constexpr double kPlotW = kWidth - kLeft - kRight;

// Circles mark the periods while they are few enough to tell apart.
constexpr int kMostMarkers = 150;

// A tick rule: the periods whose position on a calendar scale is a
// multiple of a step, so ticks fall on round dates (years divisible by 5,
// January, the first quarter, the first of a month).
struct TickRule {
  enum Scale { kPeriod, kYear, kQuarter, kMonth, kDay, kMonthStart } scale;
  int step;
};

// The rules for each interval, from dense to sparse.
std::vector<TickRule> TickRules(char interval) {
  std::vector<TickRule> rules;
  auto add = [&rules](TickRule::Scale scale, std::initializer_list<int> steps) {
    for (int step : steps) rules.push_back({scale, step});
  };
  switch (interval) {
    case 'a': add(TickRule::kYear, {1, 2, 5, 10, 20, 25, 50, 100, 200, 500, 1000}); break;
    case 'q': add(TickRule::kQuarter, {1, 2, 4, 8, 20, 40, 100, 200, 400, 1000}); break;
    case 'm': add(TickRule::kMonth, {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200}); break;
    case 'd':
      // Days count from a Sunday (serial day 1 is 31 December 1899), so
      // weekly steps fall on Mondays; longer spans tick at month starts.
      add(TickRule::kDay, {1, 2, 7, 14});
      add(TickRule::kMonthStart, {1, 2, 3, 6, 12, 24, 60, 120, 240, 600, 1200});
      break;
    default: add(TickRule::kPeriod, {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}); break;
  }
  return rules;
}

bool OnTick(const PeriodLayout& s, int t, const TickRule& rule) {
  const std::size_t j = static_cast<std::size_t>(t);
  std::int64_t position = 0;
  switch (rule.scale) {
    case TickRule::kYear: position = s.period[j]; break;
    case TickRule::kQuarter:
      position = static_cast<std::int64_t>(s.period[j]) * 4 + s.MorQ[j] - 1;
      break;
    case TickRule::kMonth:
      position = static_cast<std::int64_t>(s.period[j]) * 12 + s.MorQ[j] - 1;
      break;
    case TickRule::kDay: position = s.minDate + (t - 1) - 2; break;
    case TickRule::kMonthStart: {
      int y = 0, m = 0, d = 0;
      Serial2MDY(s.minDate + (t - 1), y, m, d);
      if (d != 1) return false;
      position = static_cast<std::int64_t>(y) * 12 + m - 1;
      break;
    }
    case TickRule::kPeriod: position = t - 1; break;
  }
  return ((position % rule.step) + rule.step) % rule.step == 0;
}

// The periods that get a tick and a label: the densest rule that leaves
// room for each label.
std::vector<int> TimeTicks(const PeriodLayout& s, int room) {
  std::vector<int> ticks;
  for (const TickRule& rule : TickRules(s.interval)) {
    ticks.clear();
    for (int t = 1; t <= s.nperiods; ++t) {
      if (OnTick(s, t, rule)) ticks.push_back(t);
    }
    if (static_cast<int>(ticks.size()) <= room) break;
  }
  return ticks;
}

std::string TimeAxisLabel(const PeriodLayout& s) {
  switch (s.interval) {
    case 'd': return "Day";
    case 'm': return "Month";
    case 'q': return "Quarter";
    case 'a': return "Year";
    default: return "Period of " + std::to_string(s.multiple) + " years (first year)";
  }
}

std::string IntervalName(const PeriodLayout& s) {
  switch (s.interval) {
    case 'd': return "Daily";
    case 'm': return "Monthly";
    case 'q': return "Quarterly";
    case 'a': return "Annual";
    default: return std::to_string(s.multiple) + "-year";
  }
}

std::string FileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string PeriodLabel(const PeriodLayout& s, int t) {
  const std::size_t j = static_cast<std::size_t>(t);
  char buffer[48];
  switch (s.interval) {
    case 'q': std::snprintf(buffer, sizeof buffer, "%dq%d", s.period[j], s.MorQ[j]); break;
    case 'm': std::snprintf(buffer, sizeof buffer, "%d-%02d", s.period[j], s.MorQ[j]); break;
    case 'd': {
      int y = 0, m = 0, d = 0;
      Serial2MDY(s.minDate + (t - 1), y, m, d);
      std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", y, m, d);
      break;
    }
    default: std::snprintf(buffer, sizeof buffer, "%d", s.period[j]); break;
  }
  return buffer;
}

namespace {

// The chart, with the bootstrap bands behind the Moods when there are any.
void DrawChart(std::ostream& svg, const Estimation& e, const PeriodLayout& s, const RunInfo& run,
               const Bands* bands) {
  const int n = s.nperiods;
  const bool two = e.dimensions.size() == 2;
  std::vector<std::vector<double>> moods;
  for (const DimensionResult& d : e.dimensions) moods.push_back(d.mood);
  // The value axis holds the bands too.
  std::vector<const std::vector<double>*> shown;
  for (const auto& mood : moods) shown.push_back(&mood);
  if (bands != nullptr) {
    for (const DimensionBand& b : bands->dimensions) shown.insert(shown.end(), {&b.lower, &b.upper});
  }

  double lo = HUGE_VAL, hi = -HUGE_VAL;
  for (const std::vector<double>* values : shown) {
    for (int t = 1; t <= n; ++t) {
      const double v = (*values)[static_cast<std::size_t>(t)];
      if (std::isfinite(v)) lo = std::min(lo, v), hi = std::max(hi, v);
    }
  }
  if (!(lo <= hi)) lo = 0.0, hi = 1.0;  // nothing finite to show
  if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) lo -= 1.0, hi += 1.0;
  const double yStep = NiceStep(lo, hi);
  const double yLo = std::floor(lo / yStep) * yStep;
  const double yHi = std::ceil(hi / yStep) * yStep;

  // The first and last points stand a little inside the value axis and the
  // right edge.
  constexpr double kInset = 12.0;
  auto x = [n](int t) {
    return kLeft + kInset +
           (n > 1 ? (t - 1) * (kPlotW - 2 * kInset) / (n - 1) : kPlotW / 2 - kInset);
  };
  // Below the title and subtitle, and the legend's row when there is one.
  const double top = two ? 92.0 : 74.0;
  const double plotH = kHeight - top - kBottom;
  auto y = [yLo, yHi, top, plotH](double v) { return top + (yHi - v) * plotH / (yHi - yLo); };

  std::ostringstream o;
  o.imbue(std::locale::classic());
  // A multi-year period runs to the end of its last year.
  const std::string end =
      s.interval == 'o' && n >= 1
          ? std::to_string(s.period[static_cast<std::size_t>(n)] + s.multiple - 1)
          : PeriodLabel(s, n);
  const std::string title = "Mood, " + PeriodLabel(s, 1) + " to " + end;
  OpenSvg(o, kWidth, kHeight, 13, title);
  o << "<text x=\"" << Num(kLeft)
    << "\" y=\"30\" font-size=\"19\" font-weight=\"bold\" fill=\"#222\">" << Escape(title)
    << "</text>\n";
  std::string subtitle = IntervalName(s) + " periods, " + std::to_string(n) + " in all; " +
                         (two ? "two dimensions" : "one dimension") + "; smoothing " +
                         (e.smoothing ? "on" : "off") + "; from " + FileName(run.inputName);
  if (run.selection) subtitle += " where " + *run.selection;
  if (bands != nullptr) {
    subtitle += "; " + BandsCaption(bands->level, bands->replicates);
  }
  o << "<text x=\"" << Num(kLeft) << "\" y=\"52\" fill=\"#555\">" << Escape(subtitle)
    << "</text>\n";

  // Value axis: grid lines with their values, and its name.
  o << "<g stroke=\"#e3e3e3\" stroke-width=\"1\">\n";
  for (double v = yLo; v <= yHi + yStep * 1e-6; v += yStep) {
    o << "<line x1=\"" << Num(kLeft) << "\" y1=\"" << Num(y(v)) << "\" x2=\"" << Num(kLeft + kPlotW)
      << "\" y2=\"" << Num(y(v)) << "\"/>\n";
  }
  o << "</g>\n<g fill=\"#444\" text-anchor=\"end\">\n";
  for (double v = yLo; v <= yHi + yStep * 1e-6; v += yStep) {
    o << "<text x=\"" << Num(kLeft - 8) << "\" y=\"" << Num(y(v) + 4.5) << "\">"
      << TickText(v, yStep) << "</text>\n";
  }
  o << "</g>\n";
  o << "<text transform=\"translate(20 " << Num(top + plotH / 2)
    << ") rotate(-90)\" text-anchor=\"middle\" "
    << "fill=\"#222\" font-size=\"14\">Mood</text>\n";

  // Time axis: ticks on round dates, as many as leave room for the labels.
  const double labelWidth = 7.5 * static_cast<double>(PeriodLabel(s, n).size()) + 24.0;
  const int room = std::max(2, static_cast<int>(kPlotW / labelWidth));
  const double axisY = top + plotH;
  o << "<line x1=\"" << Num(kLeft) << "\" y1=\"" << Num(top) << "\" x2=\"" << Num(kLeft)
    << "\" y2=\"" << Num(axisY) << "\" stroke=\"#888\"/>\n";
  o << "<line x1=\"" << Num(kLeft) << "\" y1=\"" << Num(axisY) << "\" x2=\"" << Num(kLeft + kPlotW)
    << "\" y2=\"" << Num(axisY) << "\" stroke=\"#888\"/>\n";
  o << "<g fill=\"#444\" text-anchor=\"middle\">\n";
  for (int t : TimeTicks(s, room)) {
    o << "<line x1=\"" << Num(x(t)) << "\" y1=\"" << Num(axisY) << "\" x2=\"" << Num(x(t))
      << "\" y2=\"" << Num(axisY + 5) << "\" stroke=\"#888\"/>";
    o << "<text x=\"" << Num(x(t)) << "\" y=\"" << Num(axisY + 20) << "\">"
      << Escape(PeriodLabel(s, t)) << "</text>\n";
  }
  o << "</g>\n";
  o << "<text x=\"" << Num(kLeft + kPlotW / 2) << "\" y=\"" << Num(kHeight - 16)
    << "\" text-anchor=\"middle\" fill=\"#222\" font-size=\"14\">" << Escape(TimeAxisLabel(s))
    << "</text>\n";

  // The bands behind the lines: an area from the upper bound forward and
  // back along the lower one, broken where a bound is not finite.
  if (bands != nullptr) {
    const auto at = [&x](std::size_t i) { return x(static_cast<int>(i) + 1); };
    const auto bounds = static_cast<std::size_t>(n);
    for (std::size_t d = 0; d < bands->dimensions.size() && d < moods.size(); ++d) {
      const DimensionBand& b = bands->dimensions[d];
      WriteBandPath(o, d, std::span(b.lower).subspan(1, bounds),
                    std::span(b.upper).subspan(1, bounds), at, y);
    }
  }

  // The Moods: one point per period; a value that is not finite breaks the
  // line.
  for (std::size_t d = 0; d < moods.size(); ++d) {
    const char* colour = kMoodColours[d];
    o << "<path class=\"mood\" data-dimension=\"" << d + 1 << "\" fill=\"none\" stroke=\"" << colour
      << "\" stroke-width=\"2.2\" stroke-linejoin=\"round\" stroke-linecap=\"round\" d=\"";
    bool drawing = false;
    for (int t = 1; t <= n; ++t) {
      const double v = moods[d][static_cast<std::size_t>(t)];
      if (!std::isfinite(v)) {
        drawing = false;
        continue;
      }
      o << (t > 1 ? " " : "") << (drawing ? "L" : "M") << Num(x(t)) << "," << Num(y(v));
      drawing = true;
    }
    o << "\"/>\n";
    if (n <= kMostMarkers) {
      o << "<g fill=\"" << colour << "\">\n";
      for (int t = 1; t <= n; ++t) {
        const double v = moods[d][static_cast<std::size_t>(t)];
        if (!std::isfinite(v)) continue;
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", v);
        o << "<circle cx=\"" << Num(x(t)) << "\" cy=\"" << Num(y(v)) << "\" r=\"2.8\"><title>"
          << Escape(PeriodLabel(s, t)) << ": " << value << "</title></circle>\n";
      }
      o << "</g>\n";
    }
  }

  if (two) {
    // A row above the plot area, at its right end, clear of the lines.
    const double ly = top - 12;
    double lx = kLeft + kPlotW - 2 * 124.0;
    o << "<g fill=\"#222\">\n";
    for (int d = 0; d < 2; ++d, lx += 124.0) {
      o << "<line x1=\"" << Num(lx) << "\" y1=\"" << Num(ly - 4) << "\" x2=\"" << Num(lx + 24)
        << "\" y2=\"" << Num(ly - 4) << "\" stroke=\"" << kMoodColours[d]
        << "\" stroke-width=\"2.5\"/>"
        << "<text x=\"" << Num(lx + 31) << "\" y=\"" << Num(ly) << "\">Dimension " << d + 1
        << "</text>\n";
    }
    o << "</g>\n";
  }
  o << "</svg>\n";
  svg << o.str();
}

}  // namespace

void WriteMoodPlot(std::ostream& svg, const Estimation& e, const PeriodLayout& s,
                   const RunInfo& run) {
  DrawChart(svg, e, s, run, nullptr);
}

void WriteMoodPlot(std::ostream& svg, const Estimation& e, const PeriodLayout& s,
                   const RunInfo& run, const Bands& bands) {
  DrawChart(svg, e, s, run, &bands);
}

}  // namespace zlevo
