// The command line: options that answer the dialog's questions, so a run
// can be scripted whole or in part. Parsing and checking live here only; the
// stages consult the ScriptedAnswers it leaves in the run state.
#pragma once

#include <ostream>
#include <string>

#include "shell/run_state.h"

// Reads the arguments into `answers`. Returns -1 when the run should go on;
// otherwise the status to exit with: 0 after --help or --version (written to
// `out`), kExitBadOption after an option that is refused (the reason, with
// what is expected, written to `err`). Every check that does not need the
// input's data is made here, so a bad value stops the run before anything
// is read.
int ParseCommandLine(int argc, const char* const* argv, ScriptedAnswers& answers, std::ostream& out,
                     std::ostream& err);

// A first (`first` true) or last date in the terms of an interval: "1990"
// for annual and multi-year periods, "1990q2" for quarters, "1990-03" for
// months, "1990-03-15" for days; "earliest" (first) or "latest" (last)
// accepts the data's own date. An empty `interval` takes any of the forms.
// False, with `expected` saying what would do, when the text is none of
// them or names no real quarter, month or day.
bool ParseScriptedDate(const std::string& text, char interval, bool first, ScriptedDate& date,
                       std::string& expected);

// Whether a date given in the form of `date.form` serves `interval`.
bool DateFitsInterval(const ScriptedDate& date, char interval);

// The message that refuses a date given for another interval than the one
// chosen in the dialog.
std::string DateMismatch(const ScriptedDate& date, char interval, bool first);
