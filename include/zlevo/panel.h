// One Mood per unit: the readings of a csv or Stata file split by the values
// of one of its columns (a country, a state, a region), each unit estimated
// on its own with the same options.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zlevo/bootstrap.h"
#include "zlevo/error.h"
#include "zlevo/estimate.h"
#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"
#include "zlevo/read.h"
#include "zlevo/reading.h"
#include "zlevo/report.h"

namespace zlevo {

// The unit of every case of a file, by one of its columns.
struct UnitColumn {
  int column = 0;                  // 1..K
  std::vector<std::string> units;  // the units' names, in unit order
  // By case number (entry 0 unused): the index of the case's unit in
  // `units`, or -1 where the case has none.
  std::vector<int> unitOfCase;
  // Whether the units are ordered by number (see ReadUnitColumn).
  bool numeric = false;
};

// Reads column `column` (1..K) of a csv or Stata file again for the unit of
// every case. A unit is named by the cell as written (csv), the text (Stata
// texts and long texts), or the number's value label, else the number
// written out (Stata numbers). A case has no unit where the cell is empty
// or NA (csv), the text is empty or the number missing (Stata).
//
// Unit order: by number when the column is numeric (a Stata number column,
// or a csv column whose every unit reads as a number), the smallest number
// of a name deciding; otherwise by the bytes of the names. Fails as the
// readers do when the file cannot be read, and with kBadArgument for a text
// file or a column that is none of the file's.
Expected<UnitColumn> ReadUnitColumn(const std::string& fileName, FileKind kind, int column);

struct Unit {
  std::string name;
  int number = 0;  // 1.. in unit order among all units of the column
  // The unit's readings, ordered as a run on its records alone orders them
  // (by series, in the order their labels first appear in the file, and by
  // date).
  std::vector<Reading> readings;
};

struct UnitSplit {
  std::vector<Unit> units;       // every unit of the column, in unit order
  std::int64_t withoutUnit = 0;  // readings whose case has no unit, left out
};

// Splits readings (of the file the column was read from, after any case
// selection; a case holds one reading) by the unit of their case; they are
// moved into their units.
UnitSplit SplitIntoUnits(std::vector<Reading> readings, const UnitColumn& column);

// The units [begin, end) that the k-th (1..K) of K shares holds out of
// `count` units in unit order: consecutive shares, their sizes differing
// by one at most, together every unit once.
struct Share {
  std::size_t begin = 0;
  std::size_t end = 0;
};
Share ShareOf(std::size_t count, int k, int K);

// What every unit is estimated with.
struct PanelSettings {
  char interval = 'a';
  int multiple = 1;
  // The window's first and last date; none: each unit's own earliest or
  // latest reading.
  std::optional<Date> first, last;
  // The period line of a daily report has always shown the months of the
  // earliest and latest record after a case selection, and 0 without one.
  bool dailyMonthsOfData = false;
  int dimensions = 1;
  bool smoothing = true;
  unsigned int seed = 1;
};

struct UnitEstimate {
  std::string name;
  int number = 0;
  // Why the unit was not estimated (kNothingToEstimate, or kBadArgument for
  // a window that cannot be laid out); no error when it was.
  Error skipped;
  PeriodLayout layout;  // laid out when the window could be
  PeriodTable table;    // aggregated when the layout was made
  Estimation estimation;

  bool estimated() const { return !skipped; }
};

// Lays out the unit's window, aggregates its readings and estimates.
UnitEstimate EstimateUnit(const Unit& unit, const PanelSettings& settings);

// The unit's window laid out as EstimateUnit lays it out, or why it cannot
// be (kNothingToEstimate for a unit without readings or a first date after
// its last, as LayOutPeriods fails otherwise).
Expected<PeriodLayout> UnitLayout(const Unit& unit, const PanelSettings& settings);

// The bands of an estimated unit: Bootstrap on the unit's readings, layout,
// table and estimation with the settings' dimensions and smoothing. The
// replicates are seeded from (options.seed, r) as in a run on the unit's
// records alone, so the bands equal that run's whatever the other units,
// the share or the threads.
Expected<Bands> UnitBands(const Unit& unit, const UnitEstimate& estimate,
                          const PanelSettings& settings, const BootstrapOptions& options);

// How a panel's threads are shared out when every unit also runs
// replicates: `units` units estimated at once, each running its replicates
// on `replicates` threads.
struct ThreadSharing {
  int units = 1;
  int replicates = 1;
};
// With at least as many units as threads, each unit keeps to one thread and
// the units run side by side; with fewer, the units run one after another
// and each spreads its replicates over every thread.
ThreadSharing ShareThreads(std::size_t units, int threads);

// Runs work(i) for every i in [0, count) on `threads` threads, and then(i)
// on the calling thread in the order of i, each as soon as work(i) and
// every then() before it are done: what then() sees and does comes in
// order whatever the scheduling. With threads <= 1 everything runs on the
// calling thread. An exception from work(i) is thrown again from here in
// its turn, once the other threads have stopped.
void ForEachInOrder(std::size_t count, int threads, const std::function<void(std::size_t)>& work,
                    const std::function<void(std::size_t)>& then);

}  // namespace zlevo
