#include "shell/run_estimation.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "shell/band_options.h"
#include "shell/bootstrap_progress.h"
#include "shell/exit_status.h"
#include "shell/long_run.h"
#include "shell/output_set.h"
#include "shell/results_description.h"
#include "shell/run_outputs.h"
#include "shell/terminal_line.h"
#include "text/ascii.h"
#include "zlevo/aggregate.h"
#include "zlevo/bands_output.h"
#include "zlevo/bootstrap.h"
#include "zlevo/estimate.h"
#include "zlevo/loadings_csv.h"
#include "zlevo/mood_plot.h"
#include "zlevo/report.h"
#include "zlevo/results.h"
#include "zlevo/series_csv.h"

namespace {

// The bands around the estimation, with a progress line on a terminal. The
// options were checked when the command line was read; a refusal here is
// reported on `out`.
std::optional<zlevo::Bands> RunBootstrap(const RunState& s, std::span<const zlevo::Reading> records,
                                         const zlevo::PeriodTable& table,
                                         const zlevo::Estimation& estimation,
                                         const zlevo::EstimateOptions& estimate,
                                         zlevo::BootstrapOptions boot, std::ostream& out) {
  BootstrapProgress progress(std::cerr, !s.script.quiet && isatty(STDERR_FILENO) == 1);
  boot.onProgress = [&progress](int done, int total) { progress(done, total); };
  zlevo::Expected<zlevo::Bands> bands =
      zlevo::Bootstrap(records, s.layout, table, estimation, estimate, boot);
  if (bands) return std::move(*bands);
  out << "\n" << bands.error().message << "\n";
  return std::nullopt;
}

}  // namespace

int RunEstimation(const RunState& s, std::ostream& out) {
  // The records lie in slots 1..nRec in the order the estimation reads
  // them: by series, then by date (the selected ones after a selection).
  const std::size_t count = std::min(static_cast<std::size_t>(std::max<std::int64_t>(s.nRec, 0)),
                                     s.inRecord.size() - 1);
  const std::span<const zlevo::Reading> records(s.inRecord.data() + 1, count);
  const zlevo::PeriodTable table = zlevo::Aggregate(records, s.layout);
  out << "\nAggregate Completed";
  for (const zlevo::SeriesNote& note : table.notes) {
    out << "\nSeries " << EscapeControls(note.label) << " is left out: " << note.reason;
  }

  // An empty window or one without an estimable series would only give
  // reports full of NaN; the output files are not even created.
  if (table.records == 0) {
    out << "\nNo record lies inside the date window; there is nothing to estimate.\n";
    return kExitNothingToEstimate;
  }
  if (table.nSeries() == 0) {
    out << "\nNo series in the date window has readings in two or more periods that differ; "
           "there is nothing to estimate.\n";
    return kExitNothingToEstimate;
  }

  // Redrawn readings must be percentages; a run that cannot have its bands
  // stops before any file is made.
  const zlevo::BootstrapOptions boot = BandOptions(s);
  if (boot.replicates > 0 && boot.scheme == zlevo::Resample::kReadings) {
    if (const zlevo::Error e = zlevo::CheckResamplable(records, s.layout)) {
      out << "\n" << ReadingsRefused(e.message) << "\n";
      return kExitBadOption;
    }
  }

  // Every output is written under a temporary name and put in place only
  // when all are whole; a file that cannot be created stops the run before
  // the estimation.
  const RunOutputs planned = PlanOutputs(s);
  const bool plot = !planned.charts.empty();
  std::vector<std::string> names = {s.outFileCsv, s.outFileLog};
  if (plot) names.push_back(planned.charts[0]);
  const std::size_t bandsAt = names.size();
  if (!planned.bands.empty()) names.push_back(planned.bands);
  const std::size_t jsonAt = names.size();
  if (!planned.json.empty()) names.push_back(planned.json);
  const std::size_t loadingsAt = names.size();
  if (!planned.loadings.empty()) names.push_back(planned.loadings);
  std::optional<zlevo::RunDescription> description;
  if (!planned.json.empty()) {
    zlevo::Expected<zlevo::RunDescription> described = DescribeRun(s);
    if (!described) {
      out << "\n" << described.error().message << "\n\nZlevo64 file read abort\n";
      return kExitReadAbort;
    }
    description = std::move(*described);
  }
  OutputSet outputs;
  if (!outputs.Open(names, out)) return kExitWriteFailed;
  std::ostream& csv = outputs.stream(0);
  std::ostream& log = outputs.stream(1);

  zlevo::RunInfo run;
  run.inputName = s.inFileName;
  if (s.qcall) run.selection = s.condIn;
  zlevo::WriteHeader(log, zlevo::ReportTo::kLog, run, s.layout, table, s.smoothing);
  zlevo::WriteHeader(out, zlevo::ReportTo::kScreen, run, s.layout, table, s.smoothing);

  // A run whose iterations take long says so, and shows on a terminal how
  // far each iteration has come.
  const std::uint64_t pairs = zlevo::RecursionPairs(table);
  const bool longRun = pairs > kLongRunPairs;
  if (longRun) out << "\n" << LongRunNotice(pairs) << "\n";
  TerminalLine progress(std::cerr, longRun && !s.script.quiet && isatty(STDERR_FILENO) == 1);
  int dimension = 1, iteration = 1;
  double iterationStart = 0.0;

  zlevo::EstimateOptions options;
  options.dimensions = s.npass;
  options.smoothing = s.smoothing;
  // A long recursion takes a second thread when there is one (1.5 to 1.7
  // times as fast on the benchmark inputs); the bits stay the same.
  options.threads = std::min(
      2, s.script.threads.value_or(static_cast<int>(std::thread::hardware_concurrency())));
  options.onIteration = [&](int p, const zlevo::IterRecord& r) {
    progress.Clear();
    zlevo::WriteIterationLine(out, r);
    dimension = p;
    iteration = r.iterNo + 1;
    iterationStart = progress.Seconds();
  };
  options.onDimension = [&](int p, const zlevo::Estimation& sofar) {
    progress.Clear();
    zlevo::WriteDimension(log, zlevo::ReportTo::kLog, sofar, p);
    zlevo::WriteDimension(out, zlevo::ReportTo::kScreen, sofar, p);
    dimension = p + 1;
    iteration = 1;
    iterationStart = progress.Seconds();
  };
  if (progress.shown()) {
    options.onRecursion = [&](double share) {
      if (!progress.Due()) return;
      out.flush();  // the report so far, before the line below it
      progress.Show(IterationProgressText(dimension, iteration, share,
                                          progress.Seconds() - iterationStart));
    };
  }
  const zlevo::Expected<zlevo::Estimation> estimation = zlevo::Estimate(table, options);
  if (!estimation) {
    out << "\n" << estimation.error().message << "\n";
    return kExitNothingToEstimate;
  }
  zlevo::WriteSeries(csv, *estimation, s.layout);
  std::optional<zlevo::Bands> bands;
  if (boot.replicates > 0) {
    // The report so far goes to the screen before the progress line.
    out.flush();
    bands = RunBootstrap(s, records, table, *estimation, options, boot, out);
    if (!bands) return kExitBadOption;
    zlevo::WriteBandsSummary(log, *bands);
    zlevo::WriteBandsSummary(out, *bands);
    zlevo::WriteBands(outputs.stream(bandsAt), *estimation, *bands, s.layout);
  }
  if (plot) {
    if (bands) {
      zlevo::WriteMoodPlot(outputs.stream(2), *estimation, s.layout, run, *bands);
    } else {
      zlevo::WriteMoodPlot(outputs.stream(2), *estimation, s.layout, run);
    }
  }
  if (description) {
    zlevo::ResultsJson json(*description);
    json.SetEstimation(s.layout, table, *estimation, bands ? &*bands : nullptr);
    json.Write(outputs.stream(jsonAt));
  }
  if (!planned.loadings.empty()) {
    zlevo::WriteLoadingsHeader(outputs.stream(loadingsAt), false);
    zlevo::WriteLoadingsLines(outputs.stream(loadingsAt), *estimation);
  }

  if (!outputs.Commit(out)) return kExitWriteFailed;
  out << "\n\nOutput data file is: " << s.outFileCsv << "\n";
  out << "Output log  file is: " << s.outFileLog << "\n\nZlevo64 completed " << std::string(68, '-')
      << "\n";
  if (plot) out << "Output plot file is: " << names[2] << "\n";
  if (bands) out << "Output bands file is: " << planned.bands << "\n";
  if (!planned.json.empty()) out << "Output json file is: " << planned.json << "\n";
  if (!planned.loadings.empty()) out << "Output loadings file is: " << planned.loadings << "\n";
  out.flush();
  return kExitOk;
}
