// Whole panel runs (--by) on generated csv files, on one thread and on two:
//   panel-a.csv  200 units x 20 series x 30 annual periods (about 90,000 rows)
//   panel-b.csv  50 units x 300 series x 600 monthly periods (about 1.5 million rows)
// Measured, not asserted: the wall time of each run (target: under 3 s and
// under 30 s) and the ratio of one thread's time to two threads' (near 2 on
// a machine with two free cores for the units' estimation; the reading
// before it runs on one thread). PanelEstimate times that estimation alone,
// on the units of panel-b in memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "splitmix.h"
#include "zlevo/panel.h"

namespace fs = std::filesystem;

namespace {

// Units U001.. of `series` series over `periods` months (monthly) or years
// from January 1960; each series reads in a share of the periods (at least
// two) drawn between `fewest` and `most`, at a level plus the unit's own
// trend (a quarter of the series against it) plus noise. Told to `row` one
// reading at a time, unit by unit.
template <typename Row>
void MakeReadings(int units, int series, int periods, bool monthly, double fewest, double most,
                  Row row) {
  Random rng(77);
  for (int u = 1; u <= units; ++u) {
    const double phase = 6.2832 * rng.Unit();
    for (int v = 1; v <= series; ++v) {
      const double rate = fewest + (most - fewest) * rng.Unit();
      const double level = 20.0 + 60.0 * rng.Unit();
      const double direction = rng.Unit() < 0.25 ? -1.0 : 1.0;
      for (int t = 0; t < periods; ++t) {
        if (rng.Unit() >= rate && t != 0 && t != periods - 1) continue;
        const int year = 1960 + (monthly ? t / 12 : t);
        const int month = monthly ? t % 12 + 1 : 1 + static_cast<int>(rng.Unit() * 12);
        const int day = 1 + static_cast<int>(rng.Unit() * 28);
        const double trend = 8.0 * std::sin(phase + 6.2832 * t / periods);
        const double value = level + direction * trend + 3.0 * rng.Unit();
        row(u, v, year, month, day, value, 500 + static_cast<int>(rng.Unit() * 1000));
      }
    }
  }
}

// Annual series read in half of the years or more; monthly ones, as the
// whole-run inputs, in 5 to 30% of the months.
fs::path MakePanelInput(const char* name, int units, int series, int periods, bool monthly) {
  const fs::path path = InputFolder() / name;
  if (fs::exists(path)) return path;
  fs::create_directories(InputFolder());
  std::ofstream out(path.string() + ".part", std::ios::binary);
  out << "unit,variable,date,value,n\n";
  char text[96];
  MakeReadings(units, series, periods, monthly, monthly ? 0.05 : 0.5, monthly ? 0.3 : 1.0,
               [&](int u, int v, int year, int month, int day, double value, int n) {
                 std::snprintf(text, sizeof text, "U%03d,s%03d,%d/%d/%d,%.2f,%d\n", u, v, month,
                               day, year, value, n);
                 out << text;
               });
  out.close();
  fs::rename(path.string() + ".part", path);
  return path;
}

// The units of panel-b as a run splits them, made once.
const std::vector<zlevo::Unit>& PanelBUnits() {
  static const std::vector<zlevo::Unit> units = [] {
    std::vector<zlevo::Unit> made(50);
    char label[8];
    MakeReadings(50, 300, 600, true, 0.05, 0.3,
                 [&](int u, int v, int year, int month, int day, double value, int n) {
                   zlevo::Unit& unit = made[static_cast<std::size_t>(u) - 1];
                   unit.number = u;
                   zlevo::Reading r;
                   std::snprintf(label, sizeof label, "s%03d", v);
                   r.varname = label;
                   r.year = year, r.month = month, r.day = day;
                   r.value = static_cast<float>(value);
                   r.ncases = n;
                   r.caseNo = static_cast<std::int64_t>(unit.readings.size()) + 1;
                   unit.readings.push_back(std::move(r));
                 });
    for (zlevo::Unit& unit : made) zlevo::LDSort(unit.readings);
    return made;
  }();
  return units;
}

void PanelEstimate(benchmark::State& state) {
  const std::vector<zlevo::Unit>& units = PanelBUnits();
  zlevo::PanelSettings settings;
  settings.interval = 'm';
  std::vector<zlevo::UnitEstimate> done(units.size());
  for (auto _ : state) {
    zlevo::ForEachInOrder(
        units.size(), static_cast<int>(state.range(0)),
        [&](std::size_t i) { done[i] = zlevo::EstimateUnit(units[i], settings); },
        [&](std::size_t i) { done[i] = zlevo::UnitEstimate{}; });
  }
}

void PanelRun(benchmark::State& state, const char* which) {
  const bool monthly = which[0] == 'b';
  const fs::path input = monthly ? MakePanelInput("panel-b.csv", 50, 300, 600, true)
                                 : MakePanelInput("panel-a.csv", 200, 20, 30, false);
  const std::string threads = std::to_string(state.range(0));
  const std::vector<std::string> args = {
      "--quiet", "--by", "unit", "-a", monthly ? "m" : "a", "--from", "earliest", "--to",
      "latest", "-s", "", "-n", "1", "--smoothing", "on", "-o", "out", "--threads", threads};
  MeasureRuns(state, [&] { return RunProgramWith(input, args); });
}

BENCHMARK_CAPTURE(PanelRun, a_200x20x30_annual, "a")
    ->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(PanelRun, b_50x300x600_monthly, "b")
    ->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PanelEstimate)
    ->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
