// Output files that are whole or absent. Each output is written under a
// temporary name beside its final one ("<name>.tmp-" and six random
// characters, so a leftover never looks like a result), created afresh so
// that no link or earlier file at that name is written through, and renamed
// into place only when the run is complete: an interrupted or failed run
// neither leaves a truncated file nor destroys the previous run's results.
#pragma once

#include <ostream>
#include <string>

#include "report/temporary_output.h"
#include "shell/run_state.h"

// Opens `file` for writing under a temporary name of `finalName`. A file
// that cannot be created (no such folder, no permission, the name is a
// folder) is reported on `out`, naming `finalName`; returns false then.
bool OpenOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out);

// Closes `file` and tells whether everything written to it reached the disk;
// a failure is reported on `out`, naming `finalName`.
bool CloseOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out);

// Puts the temporary file in the place of `finalName`; a failure is reported.
bool PlaceOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out);

// The run's csv and log: opened (csv first) under their temporary names, and,
// once the estimation has written them, closed, checked and renamed into
// place (the log first, so the csv, the result itself, appears last). On any
// failure both temporaries are removed and false is returned after a message.
bool OpenOutputFiles(RunState& state, std::ostream& out);
bool CommitOutputFiles(RunState& state, std::ostream& out);
