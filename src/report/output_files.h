// Output files that are whole or absent. Each output is written under a
// temporary name beside its final one ("<name>.tmp-<process id>", so a
// leftover never looks like a result) and renamed into place only when the
// run is complete: an interrupted or failed run neither leaves a truncated
// file nor destroys the previous run's results.
#pragma once

#include <fstream>
#include <ostream>
#include <string>

#include "shell/run_state.h"

// The temporary name under which `finalName` is written by this process.
std::string TemporaryOutputName(const std::string& finalName);

// Opens `file` for writing under the temporary name of `finalName`. A file
// that cannot be created (no such folder, no permission, the name is a
// folder) is reported on `out`, naming `finalName`; returns false then.
bool OpenOutput(std::ofstream& file, const std::string& finalName, std::ostream& out);

// Closes `file` and tells whether everything written to it reached the disk;
// a failure is reported on `out`, naming `finalName`.
bool CloseOutput(std::ofstream& file, const std::string& finalName, std::ostream& out);

// Puts the temporary file of `finalName` in its place; a failure is reported.
bool PlaceOutput(const std::string& finalName, std::ostream& out);

// Closes `file` if open and removes the temporary file of `finalName`.
void DiscardOutput(std::ofstream& file, const std::string& finalName);

// The run's csv and log: opened (csv first) under their temporary names, and,
// once the estimation has written them, closed, checked and renamed into
// place (the log first, so the csv, the result itself, appears last). On any
// failure both temporaries are removed and false is returned after a message.
bool OpenOutputFiles(RunState& state, std::ostream& out);
bool CommitOutputFiles(RunState& state, std::ostream& out);
