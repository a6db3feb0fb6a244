/*
 * Runs a panel estimation. PreparePanel runs first, once the input is read, to fill state.units
 * from the --by column. RunPanel then splits the kept records into units, takes this shard's share
 * and estimates each unit on worker threads. ForEachInOrder pairs a worker callback, which fills
 * one UnitDone slot including the report text, with a writer callback that consumes the slots in
 * unit order, so the log, csv, loadings, json and chart data keep unit order whatever order the
 * workers finish in. All files go through one OutputSet, which is committed only after every unit,
 * chart and document is written.
 */
#include "shell/run_panel.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "selection/comparison.h"
#include "shell/band_options.h"
#include "shell/exit_status.h"
#include "shell/output_set.h"
#include "shell/results_description.h"
#include "shell/run_outputs.h"
#include "zlevo/bands_output.h"
#include "zlevo/loadings_csv.h"
#include "zlevo/panel.h"
#include "zlevo/panel_plot.h"
#include "zlevo/panel_report.h"
#include "zlevo/results.h"

namespace {

// An explicit --threads value is used as given; otherwise one thread per hardware thread, and at
// least 1 because hardware_concurrency may report 0.
int ThreadCount(const RunState& s) {
  if (s.script.threads) return *s.script.threads;
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

zlevo::PanelSettings SettingsOf(const RunState& s) {
  zlevo::PanelSettings settings;
  settings.interval = s.aggInterval;
  settings.multiple = s.multiple;
  // A typed date holds for every unit; the layout keeps it moved to whole
  // periods, which lay out the same periods again.
  const zlevo::PeriodLayout& w = s.layout;
  // Only an end the user typed is fixed in the settings; an end taken from the data is left unset.
  if (!s.firstIsDataDate) settings.first = zlevo::Date{w.minY, w.minMonth, w.minDay};
  if (!s.lastIsDataDate) settings.last = zlevo::Date{w.maxY, w.maxMonth, w.maxDay};
  settings.dailyMonthsOfData = s.qcall;
  settings.dimensions = s.npass;
  settings.smoothing = s.smoothing;
  return settings;
}

// A unit as its turn comes: what the workers made, the log's text included,
// so that the writing in unit order only copies it.
struct UnitDone {
  // Filled by the worker; the writer checks estimated() to decide whether to write loadings and to
  // count the unit.
  zlevo::UnitEstimate estimate;
  std::optional<zlevo::Bands> bands;  // with --bootstrap, for an estimated unit
  // The unit's log text, formatted on the worker thread so that the ordered writer only appends
  // it.
  std::string report;
};

// With --resample readings, the first unit of the share with a reading in
// its window that is no percentage, named, as the refusal says it; empty
// when every unit's readings can be redrawn.
std::string UnresamplableUnit(const zlevo::UnitSplit& split, zlevo::Share share,
                              const zlevo::PanelSettings& settings) {
  // Scans only the share's units, in index order, and returns at the first one that cannot be
  // redrawn.
  for (std::size_t i = share.begin; i < share.end; ++i) {
    const zlevo::Unit& unit = split.units[i];
    const zlevo::Expected<zlevo::PeriodLayout> layout = zlevo::UnitLayout(unit, settings);
    if (!layout) continue;  // not estimated, so no bands either
    if (const zlevo::Error e = zlevo::CheckResamplable(unit.readings, *layout)) {
      // The count is of all units in the split rather than of the share, as in "Unit 3 of 40,
      // <name>: ...".
      return "Unit " + std::to_string(unit.number) + " of " + std::to_string(split.units.size()) +
             ", " + unit.name + ": " + e.message;
    }
  }
  return {};
}

}  // namespace

int PreparePanel(RunState& s, std::ostream& out) {
  // Without --by this stage does nothing and the dialog goes on.
  if (!s.script.by) return 0;
  const std::string& by = *s.script.by;
  // fileType 1 is Stata and 2 is csv; any other type has no columns.
  if (s.fileType != 1 && s.fileType != 2) {
    out << "\n--by " << by << ": a text file such as " << s.inFileName
        << " has no columns to split its readings by; --by needs a Stata (.dta) or csv (.csv) "
           "input file.\n";
    return kExitBadOption;
  }
  const int column = FindColumn(by, s.colLabel);
  // A 0 means no label matched; the listing starts at index 1 because entry 0 is unused.
  if (column == 0) {
    out << "\n--by " << by << ": " << s.inFileName
        << " has no column of that name. Its columns are:";
    for (std::size_t c = 1; c < s.colLabel.size(); ++c) {
      out << (c > 1 ? ", " : " ") << s.colLabel[c];
    }
    out << ".\n";
    return kExitBadOption;
  }
  zlevo::Expected<zlevo::UnitColumn> units =
      zlevo::ReadUnitColumn(s.inFileName, zlevo::FileKindOf(s.inFileName), column);
  if (!units) {
    out << "\n" << units.error().message << "\n\nZlevo64 file read abort\n";
    return kExitReadAbort;
  }
  // RunPanel later reads the column index kept here to name the panel.
  s.units = std::move(*units);
  return 0;
}

int RunPanel(RunState& s, std::ostream& out) {
  // Described while the record table still holds what was read and kept.
  std::optional<zlevo::RunDescription> description;
  if (s.script.json) {
    zlevo::Expected<zlevo::RunDescription> described = DescribeRun(s);
    // A failure here ends the run before any record is moved or any file is opened.
    if (!described) {
      out << "\n" << described.error().message << "\n\nZlevo64 file read abort\n";
      return kExitReadAbort;
    }
    description = std::move(*described);
  }

  // The records move into their units: nothing reads the record table after.
  const std::size_t count = std::min(static_cast<std::size_t>(std::max<std::int64_t>(s.nRec, 0)),
                                     s.inRecord.size() - 1);
  // count clamps nRec at 0 and at the table size minus the unused entry: with nRec 5 and 8
  // entries, count is 5, and entries 1..5 survive the erase and resize.
  std::vector<zlevo::Reading> records = std::move(s.inRecord);
  records.erase(records.begin());
  records.resize(count);
  // The table is left holding only its unused entry, with nRec at 0, which keeps the 1-based
  // convention intact.
  s.inRecord.assign(1, zlevo::Reading{});
  s.nRec = 0;
  zlevo::UnitSplit split = zlevo::SplitIntoUnits(std::move(records), s.units);
  const std::size_t all = split.units.size();
  zlevo::PanelInfo panel;
  panel.inputName = s.inFileName;
  // units.column indexes colLabel, so the panel is named by the lower-case label of the --by
  // column.
  panel.column = s.colLabel[static_cast<std::size_t>(s.units.column)];
  panel.unitsInAll = static_cast<int>(all);
  panel.share = zlevo::Share{0, all};
  if (s.script.shard) {
    panel.sharded = true;
    panel.shard = s.script.shard->first;
    panel.shards = s.script.shard->second;
    // ShareOf picks this shard's range of unit indices; without --shard the share spans every
    // unit.
    panel.share = zlevo::ShareOf(all, panel.shard, panel.shards);
  }
  panel.withoutUnit = split.withoutUnit;
  // begin turns a share-local index i into an index in split.units; units is the share's size.
  const std::size_t begin = panel.share.begin, units = panel.share.end - panel.share.begin;

  out << "\nUnits by column " << panel.column << ": " << all << (all == 1 ? " unit" : " units");
  if (split.withoutUnit > 0) {
    out << "; " << split.withoutUnit << (split.withoutUnit == 1 ? " record has" : " records have")
        << " no unit and " << (split.withoutUnit == 1 ? "is" : "are") << " left out";
  }
  out << "\n";
  // An empty share ends the run before any file is opened, and the message tells an empty column
  // apart from an empty shard.
  if (units == 0) {
    out << (all == 0 ? "The column holds no unit"
                     : "Share " + std::to_string(panel.shard) + " of " +
                           std::to_string(panel.shards) + " holds no unit")
        << "; there is nothing to estimate.\n";
    return kExitNothingToEstimate;
  }
  const int threads = ThreadCount(s);
  const zlevo::PanelSettings settings = SettingsOf(s);
  const zlevo::BootstrapOptions boot = BandOptions(s);
  // Zero replicates means no bands, and then the thread split below gives every thread to units.
  const bool withBands = boot.replicates > 0;
  // A unit whose bands cannot be drawn stops the run before any file is made.
  if (withBands && boot.scheme == zlevo::Resample::kReadings) {
    const std::string refused = UnresamplableUnit(split, panel.share, settings);
    if (!refused.empty()) {
      out << "\n" << ReadingsRefused(refused) << "\n";
      return kExitBadOption;
    }
  }
  const zlevo::ThreadSharing sharing =
      withBands ? zlevo::ShareThreads(units, threads) : zlevo::ThreadSharing{threads, 1};

  if (description) {
    // The results document records what only the split revealed: the records without a unit, the
    // thread count and the panel's share.
    description->withoutUnit = split.withoutUnit;
    description->options.threads = threads;
    description->panel = panel;
  }

  // Every output is written under a temporary name and put in place only
  // when all are whole; one that cannot be created stops the run first.
  const RunOutputs names = PlanOutputs(s);
  // The csv and log take slots 0 and 1 and the charts follow from slot 2, which stream(0),
  // stream(1) and stream(2 + c) rely on. jsonAt and loadingsAt record where the optional files
  // land.
  std::vector<std::string> files = {names.csv, names.log};
  files.insert(files.end(), names.charts.begin(), names.charts.end());
  const std::size_t jsonAt = files.size();
  if (!names.json.empty()) files.push_back(names.json);
  const std::size_t loadingsAt = files.size();
  if (!names.loadings.empty()) files.push_back(names.loadings);
  OutputSet outputs;
  // Open fails before any estimation starts if any file cannot be created.
  if (!outputs.Open(files, out)) return kExitWriteFailed;
  std::ostream& csv = outputs.stream(0);
  std::ostream& log = outputs.stream(1);

  zlevo::WritePanelLogHeader(log, panel);
  zlevo::WritePanelCsvHeader(csv, s.aggInterval, s.npass, withBands);
  if (!names.loadings.empty()) zlevo::WriteLoadingsHeader(outputs.stream(loadingsAt), true);
  std::optional<zlevo::ResultsJson> json;
  // The document is built only with --json; the writer callback adds units to it in order.
  if (description) json.emplace(*description);

  auto onThreads = [](int n) { return std::to_string(n) + (n == 1 ? " thread" : " threads"); };
  // Units are shown 1-based: a share that begins at index 10 with 5 units prints "Estimating units
  // 11 to 15".
  out << "Estimating units " << begin + 1 << " to " << begin + units;
  if (!withBands) {
    out << " on " << onThreads(threads) << "\n";
  } else if (sharing.units > 1) {
    out << " on " << onThreads(sharing.units) << ", each unit's " << boot.replicates
        << " replicates on its own thread\n";
  } else {
    out << " one after another, each unit's " << boot.replicates << " replicates on "
        << onThreads(sharing.replicates) << "\n";
  }
  // Flushed so the line appears before the long estimation starts.
  out.flush();

  zlevo::RunInfo run;
  run.inputName = s.inFileName;
  // With a case selection, the report carries the condition as typed.
  if (s.qcall) run.selection = s.condIn;
  zlevo::BootstrapOptions unitBoot = boot;
  // Each unit's bootstrap runs on the replicate threads the split left to it.
  unitBoot.threads = sharing.replicates;
  // There is one slot per unit of the share, indexed from 0, and each worker call writes only slot
  // i.
  std::vector<UnitDone> done(units);
  std::vector<zlevo::UnitSummary> summaries;
  std::vector<zlevo::ChartUnit> charts;
  int estimated = 0;
  // The first callback runs on worker threads; the second runs for each unit in index order. Only
  // the second touches the streams, the counter and the vectors shared across units.
  zlevo::ForEachInOrder(
      units, sharing.units,
      [&](std::size_t i) {
        UnitDone& d = done[i];
        const zlevo::Unit& unit = split.units[begin + i];
        d.estimate = zlevo::EstimateUnit(unit, settings);
        if (withBands && d.estimate.estimated()) {
          // Refused only for options the command line and the check above
          // have already refused.
          zlevo::Expected<zlevo::Bands> bands =
              zlevo::UnitBands(unit, d.estimate, settings, unitBoot);
          if (!bands) throw std::runtime_error(bands.error().message);
          d.bands = std::move(*bands);
        }
        std::ostringstream report;
        zlevo::WriteUnitReport(report, d.estimate, run, panel.unitsInAll, s.smoothing);
        if (d.bands) zlevo::WriteBandsSummary(report, *d.bands);
        // The report is rendered to a string on the worker, so the formatting runs in parallel.
        d.report = std::move(report).str();
      },
      [&](std::size_t i) {
        UnitDone& d = done[i];
        // bands points into the slot, so every use of it must come before the slot is cleared
        // below.
        const zlevo::Bands* bands = d.bands ? &*d.bands : nullptr;
        log << d.report;
        zlevo::WritePanelCsvUnit(csv, d.estimate, bands);
        // Only estimated units are counted and get loadings; an unestimated unit still gets a csv
        // row, a log report and a summary.
        if (d.estimate.estimated()) {
          ++estimated;
          if (!names.loadings.empty()) {
            zlevo::WriteLoadingsLines(outputs.stream(loadingsAt), d.estimate.estimation,
                                      &d.estimate.name);
          }
        }
        if (json) json->AddUnit(d.estimate, bands);
        summaries.push_back(zlevo::SummarizeUnit(d.estimate, bands));
        // Chart data is collected only when charts were planned; every chart receives the whole
        // vector along with its own number.
        if (!names.charts.empty()) charts.push_back(zlevo::ChartUnitOf(d.estimate, bands));
        zlevo::WriteUnitLine(out, summaries.back(), panel.unitsInAll);
        // Clearing the slot frees the unit's estimate and report as soon as they are written.
        d = UnitDone{};
      });

  zlevo::WritePanelSummary(log, summaries);
  // The same summary goes to both the log and the screen.
  zlevo::WritePanelSummary(out, summaries);
  // Returning here skips Commit, so nothing is put in place under the output names.
  if (estimated == 0) {
    out << "\nNo unit could be estimated; no output file was written.\n";
    return kExitNothingToEstimate;
  }
  for (std::size_t c = 0; c < names.charts.size(); ++c) {
    zlevo::PanelChartInfo info;
    info.title = "Mood by " + panel.column;
    info.subtitle = std::to_string(units) + (units == 1 ? " unit" : " units") + " from " +
                    s.inFileName + (s.qcall ? " where " + s.condIn : std::string());
    if (withBands) info.subtitle += "; " + zlevo::BandsCaption(boot.level, boot.replicates);
    info.dimensions = s.npass;
    // Charts are numbered from 1 among the total, matching the -1, -2 file names.
    info.chart = c + 1;
    info.charts = names.charts.size();
    zlevo::WritePanelChart(outputs.stream(2 + c), charts, info);
  }
  if (json) json->Write(outputs.stream(jsonAt));

  // If Commit fails, no output file is announced as written.
  if (!outputs.Commit(out)) return kExitWriteFailed;
  out << "\n\nOutput data file is: " << names.csv << "\n";
  out << "Output log  file is: " << names.log << "\n\nZlevo64 completed " << std::string(68, '-')
      << "\n";
  for (const std::string& chart : names.charts) out << "Output plot file is: " << chart << "\n";
  if (!names.json.empty()) out << "Output json file is: " << names.json << "\n";
  if (!names.loadings.empty()) out << "Output loadings file is: " << names.loadings << "\n";
  out.flush();
  return kExitOk;
}
