// Small multiples of the Moods of a panel: one panel per unit, every panel
// on the same time and value axes, at most kUnitsPerChart units per chart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "zlevo/bootstrap.h"
#include "zlevo/panel.h"

namespace zlevo {

// Fifty panels (ten rows of five) stay readable on a screen or a page.
inline constexpr std::size_t kUnitsPerChart = 50;

// What a unit's panel shows.
struct ChartUnit {
  std::string name;
  bool estimated = false;
  std::vector<std::int64_t> days;           // the serial day each period begins on
  std::vector<std::vector<double>> moods;   // per dimension, per period
  // The bootstrap band's bounds, as the Moods; empty without bands.
  std::vector<std::vector<double>> lower, upper;
};
// With `bands` (the unit's), its panel shades each dimension's band.
ChartUnit ChartUnitOf(const UnitEstimate& unit, const Bands* bands = nullptr);

// The number of charts that `units` units take.
std::size_t ChartCount(std::size_t units);

struct PanelChartInfo {
  std::string title;     // such as "Mood by country"
  std::string subtitle;  // the interval, the input and the like
  int dimensions = 1;
  std::size_t chart = 1, charts = 1;  // this chart's number among them
};

// Chart `info.chart` of `units` (all of the run's units, which fix the
// shared axes): the units kUnitsPerChart * (chart - 1) onwards. A unit that
// was not estimated gets a panel that says so.
void WritePanelChart(std::ostream& svg, std::span<const ChartUnit> units,
                     const PanelChartInfo& info);

}  // namespace zlevo
