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

}  // namespace

UnitEstimate EstimateUnit(const Unit& unit, const PanelSettings& settings) {
  UnitEstimate result;
  result.name = unit.name;
  result.number = unit.number;
  if (unit.readings.empty()) {
    result.skipped = NothingToEstimate("none of its records was read and selected");
    return result;
  }
  std::int64_t earliest = INT64_MAX, latest = INT64_MIN;
  for (const Reading& r : unit.readings) {
    const std::int64_t day = MDY2serial(r.year, r.month, r.day);
    earliest = std::min(earliest, day);
    latest = std::max(latest, day);
  }
  const Date first = settings.first.value_or(DateOfSerialDay(earliest));
  const Date last = settings.last.value_or(DateOfSerialDay(latest));
  const Window window = WholePeriods(settings.interval, first, last);
  if (SerialDay(window.first) > SerialDay(window.last)) {
    result.skipped = NothingToEstimate("its first date lies after its last");
    return result;
  }
  Expected<PeriodLayout> layout =
      LayOutPeriods(settings.interval, settings.multiple, first, last);
  if (!layout) {
    result.skipped = layout.error();
    return result;
  }
  result.layout = std::move(*layout);
  if (settings.interval == 'd') {
    result.layout.minper = settings.dailyMonthsOfData ? DateOfSerialDay(earliest).month : 0;
    result.layout.maxper = settings.dailyMonthsOfData ? DateOfSerialDay(latest).month : 0;
  }

  result.table = Aggregate(unit.readings, result.layout);
  if (result.table.records == 0) {
    result.skipped = NothingToEstimate("no record lies inside its date window");
    return result;
  }
  if (result.table.nSeries() == 0) {
    result.skipped = NothingToEstimate(
        "no series in its date window has readings in two or more periods that differ");
    return result;
  }
  EstimateOptions options;
  options.dimensions = settings.dimensions;
  options.smoothing = settings.smoothing;
  options.seed = settings.seed;
  Expected<Estimation> estimation = Estimate(result.table, options);
  if (!estimation) {
    result.skipped = estimation.error();
    return result;
  }
  result.estimation = std::move(*estimation);
  return result;
}

}  // namespace zlevo
