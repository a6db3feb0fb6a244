// The names of a run's output files, from its root and options: the log and
// the series csv (a panel's long csv with --by), and with their options the
// charts, the bands, the results document and the loadings csv. Shards of a panel add
// "-k-of-K" to each.
#pragma once

#include <string>
#include <vector>

#include "shell/output_names.h"
#include "shell/run_state.h"

struct RunOutputs {
  bool panel = false;
  std::string log;
  std::string csv;                  // <root>.csv, or <root>-panel.csv with --by
  std::vector<std::string> charts;  // with --plot: one, or one per kUnitsPerChart units
  std::string bands;                // with --bootstrap, <root>-bands.csv (a panel's are in its csv)
  std::string json;                 // with --json, else empty
  std::string loadings;             // with --loadings, else empty

  // Every name with its kind, in the order the dialog checks them: the log,
  // the csv, the charts, the document, the loadings.
  std::vector<OutputName> Checked() const;
};

// For the run's root (state.outRoot) and options; a panel's charts are
// counted by the units of its share.
RunOutputs PlanOutputs(const RunState& state);
