// The dialog program's reading of its input file.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "shell/run_state.h"

// Reads the file named `fileName` (a Stata file when its extension is "dta",
// a csv file when it is "csv" or "tsv", else a whitespace text file) into
// the record table, ordered by series and date, showing the reading on `out`
// as it goes, then which column took each role; the columns of a Stata or
// csv file without a role are asked for on `in`. Returns 0, kExitReadAbort
// when reading failed, gave no record or (with --strict) skipped one,
// kExitInputEnded when standard input ended during the column question, or
// kExitBadOption when --columns does not fit the file or the value column
// holds row numbers in a run whose input was named on the command line.
int DataIn(RunState& state, const std::string& fileName, std::istream& in, std::ostream& out);

// The readings become records 1..nRec of the record table, each scan slot
// pointing at its record; `seriesCount` becomes nVar.
void TakeRecords(RunState& state, std::vector<inData>&& readings, int seriesCount);
