// The whitespace text reader: records of four tokens (label, month/day/year,
// value, case count), an optional header line first.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "shell/run_state.h"

// Appends the file's records to the table, echoing each on `out` (not when
// state.script.quiet, as after --quiet), and widens
// minDate/maxDate to their dates. Records that cannot be read are skipped
// with a warning. Returns 0, or 99 when the file cannot be opened or yields
// no record.
int ReadText(RunState& state, const std::string& fileName, std::ostream& out);

// The same for text already in memory: `content` is the whole file and
// `fileName` names it in the messages. Prints what ReadText prints after the
// file has been opened.
int ReadTextBuffer(RunState& state, std::string_view content, const std::string& fileName,
                   std::ostream& out);
