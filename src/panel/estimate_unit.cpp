/*
 * Estimates one panel unit. UnitLayout fixes the period window from the settings' dates, or from
 * the unit's own earliest and latest readings for any end left unset. EstimateUnit aggregates the
 * readings over that layout and estimates the table, recording the first reason to give up in the
 * result's skipped field instead of failing. UnitBands bootstraps from that same layout, table and
 * estimation. EstimateOptionsOf gives the estimate and its replicates the same dimensions,
 * smoothing and seed. ShareThreads splits a thread budget between running units side by side and
 * running threads within one unit.
 */
#include <algorithm>
#include <cstdint>
#include <utility>

#include "calendar/calendar.h"
#include "zlevo/aggregate.h"
#include "zlevo/panel.h"

namespace zlevo {

namespace {

Error NothingToEstimate(std::string why) {
  return Error(Errc::kNothingToEstimate, std::move(why));
}

// What a unit is estimated with; its replicates too.
EstimateOptions EstimateOptionsOf(const PanelSettings& settings) {
  EstimateOptions options;
  options.dimensions = settings.dimensions;
  options.smoothing = settings.smoothing;
  options.seed = settings.seed;
  return options;
}

}  // namespace

Expected<PeriodLayout> UnitLayout(const Unit& unit, const PanelSettings& settings) {
  if (unit.readings.empty()) {
    return NothingToEstimate("none of its records was read and selected");
  }
  // These start at the extremes so that the first reading sets both; the empty check above
  // guarantees at least one reading.
  std::int64_t earliest = INT64_MAX, latest = INT64_MIN;
  for (const Reading& r : unit.readings) {
    const std::int64_t day = MDY2serial(r.year, r.month, r.day);
    earliest = std::min(earliest, day);
    latest = std::max(latest, day);
  }
  // A date given in the settings wins; the unit's own range fills in only an end left unset.
  const Date first = settings.first.value_or(DateOfSerialDay(earliest));
  const Date last = settings.last.value_or(DateOfSerialDay(latest));
  const Window window = WholePeriods(settings.interval, first, last);
  // The check is made on the window WholePeriods returns rather than on the raw dates, so an
  // inverted window from either source is refused before LayOutPeriods runs.
  if (SerialDay(window.first) > SerialDay(window.last)) {
    return NothingToEstimate("its first date lies after its last");
  }
  Expected<PeriodLayout> layout =
      LayOutPeriods(settings.interval, settings.multiple, first, last);
  if (!layout) return layout;
  // For daily intervals, minper and maxper hold the months of the unit's first and last reading,
  // or 0 when dailyMonthsOfData is off. For example, readings from March 3 to November 20 give 3
  // and 11, whatever the settings' dates are.
  if (settings.interval == 'd') {
    layout->minper = settings.dailyMonthsOfData ? DateOfSerialDay(earliest).month : 0;
    layout->maxper = settings.dailyMonthsOfData ? DateOfSerialDay(latest).month : 0;
  }
  return layout;
}

UnitEstimate EstimateUnit(const Unit& unit, const PanelSettings& settings) {
  UnitEstimate result;
  result.name = unit.name;
  result.number = unit.number;
  // Name and number are set first, so even a skipped unit comes back identified for the report.
  Expected<PeriodLayout> layout = UnitLayout(unit, settings);
  if (!layout) {
    result.skipped = layout.error();
    return result;
  }
  result.layout = std::move(*layout);

  result.table = Aggregate(unit.readings, result.layout);
  // An empty table is tested before the series count, so the skip reason tells "nothing in the
  // window" apart from "nothing usable in it".
  if (result.table.records == 0) {
    result.skipped = NothingToEstimate("no record lies inside its date window");
    return result;
  }
  if (result.table.nSeries() == 0) {
    result.skipped = NothingToEstimate(
        "no series in its date window has readings in two or more periods that differ");
    return result;
  }
  Expected<Estimation> estimation = Estimate(result.table, EstimateOptionsOf(settings));
  if (!estimation) {
    result.skipped = estimation.error();
    return result;
  }
  result.estimation = std::move(*estimation);
  return result;
}

Expected<Bands> UnitBands(const Unit& unit, const UnitEstimate& estimate,
                          const PanelSettings& settings, const BootstrapOptions& options) {
  return Bootstrap(unit.readings, estimate.layout, estimate.table, estimate.estimation,
                   EstimateOptionsOf(settings), options);
}

// With at least as many units as threads, the units run side by side with one thread each;
// otherwise they run one at a time with every thread. For example, 10 units and 4 threads give {4,
// 1}, while 3 units and 8 threads give {1, 8}. A budget below 1 counts as 1.
ThreadSharing ShareThreads(std::size_t units, int threads) {
  threads = std::max(threads, 1);
  if (units >= static_cast<std::size_t>(threads)) return {threads, 1};
  return {1, threads};
}

}  // namespace zlevo
