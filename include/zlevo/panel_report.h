// The reports of a panel run: the long csv of every unit's Mood, the log
// with each unit's report and a summary table, and the screen's line per
// unit. Each function writes to the stream it is given and leaves the
// stream's format as it found it.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "zlevo/bootstrap.h"
#include "zlevo/panel.h"
#include "zlevo/report.h"

namespace zlevo {

// ---- The long csv ---------------------------------------------------------------

// "Unit," and the columns of the series csv ("Unit,Year,Mood"); with
// `bands`, then the band columns of every dimension as the bands csv names
// them ("Lower,Upper,StdError", or "Lower(1),...,StdError(2)").
void WritePanelCsvHeader(std::ostream& csv, char interval, int dimensions, bool bands = false);

// One line per period of the unit: its name (in quotes where a csv reader
// needs them), ", " and the period's line as the series csv writes it, then
// with `bands` (the unit's) the lower and upper bound and the standard
// error of every dimension, as the bands csv writes them. Nothing for a
// unit that was not estimated.
void WritePanelCsvUnit(std::ostream& csv, const UnitEstimate& unit,
                       const Bands* bands = nullptr);

// ---- The log and the screen -----------------------------------------------------

// A unit's outcome in brief, as the summary table and the screen give it.
struct UnitSummary {
  int number = 0;
  std::string name;
  bool estimated = false;
  std::string reason;  // why not
  int series = 0;
  int periods = 0;
  // One entry per dimension.
  std::vector<int> iterations;
  std::vector<bool> converged;
  std::vector<double> explained;  // a share, 0..1
  // With bands, per dimension: the mean band width, the replicates used,
  // and whether more than 5% were left out; empty without.
  std::vector<double> bandWidth;
  std::vector<int> replicatesUsed;
  std::vector<bool> tooManyLeftOut;
};
UnitSummary SummarizeUnit(const UnitEstimate& unit, const Bands* bands = nullptr);

struct PanelInfo {
  std::string inputName;
  std::string column;   // the name of the column that gives the units
  int unitsInAll = 0;   // of the column
  Share share;          // the units of this run, [begin, end) in unit order
  bool sharded = false;
  int shard = 1, shards = 1;
  std::int64_t withoutUnit = 0;  // readings left out for want of a unit
};

// The log's opening: the input, the column, the units and the readings
// without a unit. Its first line starts "Panel Estimation Report for File: ".
void WritePanelLogHeader(std::ostream& log, const PanelInfo& panel);

// A line naming the unit ("Unit 2 of 31: Belgium"), the series its
// aggregation left out, then its whole report as the log of a run on its
// records alone has it, or why it was not estimated.
void WriteUnitReport(std::ostream& log, const UnitEstimate& unit, const RunInfo& run,
                     int unitsInAll, bool smoothing);

// The screen's line for a unit as it is done, and a warning naming the unit
// for each dimension of which more than 5% of the replicates were left out.
void WriteUnitLine(std::ostream& screen, const UnitSummary& unit, int unitsInAll);

// The summary table: unit, series, periods, iterations, convergence and the
// share of variance explained of every dimension, the mean band width of
// every dimension when the units have bands, and why a unit was not
// estimated.
void WritePanelSummary(std::ostream& o, std::span<const UnitSummary> units);

}  // namespace zlevo
