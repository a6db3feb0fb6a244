// A panel run (--by COLUMN): one Mood per unit of a column, the units
// estimated side by side on threads and reported in unit order.
#pragma once

#include <ostream>

#include "shell/run_state.h"

// Once the input is read: refuses --by for a text file and for a name that
// is none of the file's columns (listing them), and reads the unit of every
// case into state.units. Returns 0 (also without --by) or the status that
// ends the run.
int PreparePanel(RunState& state, std::ostream& out);

// Moves the records (those a case selection kept) into units, estimates
// the units of the run's share in the window laid out in state.layout (each
// unit's own first or last date where the window takes the data's) and
// writes the panel csv, the log and the other outputs asked for, all put in
// place together. The screen gets a line per unit as it is done and the
// summary; the log has every unit's whole report. Returns the exit status:
// 0 when at least one unit was estimated, kExitNothingToEstimate when none
// was.
int RunPanel(RunState& state, std::ostream& out);
