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

// Opens `file` for writing under a temporary name of `finalName`. A file
// that cannot be created (no such folder, no permission, the name is a
// folder) is reported on `out`, naming `finalName`; returns false then.
bool OpenOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out);

// Closes `file` and tells whether everything written to it reached the disk;
// a failure is reported on `out`, naming `finalName`.
bool CloseOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out);

// Puts the temporary file in the place of `finalName`; a failure is reported.
bool PlaceOutput(TemporaryOutput& file, const std::string& finalName, std::ostream& out);
