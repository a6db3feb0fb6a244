// The run options dialog, and the driver of aggregation and estimation.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "shell/run_state.h"

// Asks the run's options, lays out the periods and the date window, opens the
// output files, aggregates, estimates and reports. Returns the exit status.
int SetOptions(RunState& state, std::istream& in, std::ostream& out);

// The plot's file name (with --plot): the output root and ".svg", in the
// input file's folder beside the log and the csv.
std::string PlotFileName(const RunState& state);

// The bands' file name (with --bootstrap): the output root and "-bands.csv",
// beside the log and the csv.
std::string BandsFileName(const RunState& state);
