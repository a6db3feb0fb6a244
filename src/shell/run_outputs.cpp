/*
 * Derives a run's output file names from the input's folder and the output root, and lists them
 * with their kinds so the dialog can check each one before anything is written. PlanOutputs builds
 * either a single-series set or, with --by, a panel set whose names carry any shard suffix.
 * Checked then flattens that set into OutputName entries.
 */
#include "shell/run_outputs.h"

#include "shell/set_options.h"
#include "zlevo/panel_plot.h"

std::vector<OutputName> RunOutputs::Checked() const {
  std::vector<OutputName> names = {
      {log, OutputKind::kLog}, {csv, panel ? OutputKind::kPanelCsv : OutputKind::kCsv}};
  for (const std::string& chart : charts) names.push_back({chart, OutputKind::kSvg});
  if (!bands.empty()) names.push_back({bands, OutputKind::kBands});
  if (!json.empty()) names.push_back({json, OutputKind::kJson});
  if (!loadings.empty()) names.push_back({loadings, OutputKind::kLoadingsCsv});
  return names;
}

RunOutputs PlanOutputs(const RunState& s) {
  const std::string stem = SplitInputName(s.inFileName).folder + s.outRoot;
  RunOutputs o;
  o.panel = s.script.by.has_value();
  if (!o.panel) {
    o.log = stem + ".log";
    o.csv = stem + ".csv";
    if (s.script.plot) o.charts.push_back(PlotFileName(s));
    if (s.script.bootstrap.value_or(0) > 0) o.bands = stem + "-bands.csv";
    if (s.script.json) o.json = stem + ".json";
    if (s.script.loadings) o.loadings = stem + "-loadings.csv";
    return o;
  }
  std::string shard;
  if (s.script.shard) {
    // For shard 2 of 5 the suffix is "-2-of-5", so the log becomes <stem>-2-of-5.log and the csv
    // <stem>-panel-2-of-5.csv.
    shard.append("-").append(std::to_string(s.script.shard->first));
    shard.append("-of-").append(std::to_string(s.script.shard->second));
  }
  o.log = stem + shard + ".log";
  o.csv = stem + "-panel" + shard + ".csv";
  if (s.script.plot) {
    const zlevo::Share share =
        s.script.shard
            ? zlevo::ShareOf(s.units.units.size(), s.script.shard->first, s.script.shard->second)
            : zlevo::Share{0, s.units.units.size()};
    // Charts are counted by the units of this shard's share only.
    const std::size_t charts = zlevo::ChartCount(share.end - share.begin);
    for (std::size_t c = 1; c <= charts; ++c) {
      std::string name = stem + "-panel" + shard;
      // A single chart has no number; with three charts the names end -1, -2 and -3.
      if (charts > 1) name.append("-").append(std::to_string(c));
      o.charts.push_back(name + ".svg");
    }
  }
  if (s.script.json) o.json = stem + shard + ".json";
  if (s.script.loadings) o.loadings = stem + "-loadings" + shard + ".csv";
  return o;
}
