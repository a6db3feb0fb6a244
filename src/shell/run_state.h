// The one state a run carries from stage to stage. Every stage takes it by
// reference; nothing here is global. Tables are 1-based (entry 0 unused) and
// grow as needed, so the formulas in the stages read with the same indices as
// the method's description.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "zlevo/bootstrap.h"
#include "zlevo/panel.h"
#include "zlevo/period_layout.h"
#include "zlevo/read.h"
#include "zlevo/reading.h"

// One input record: series `varname` read `value` on month/day/year,
// measured on `ncases` cases, with its case number in the input file.
using inData = zlevo::Reading;

// A first or last date given on the command line, in the interval's own
// terms (a year; a year and quarter; a year and month; a full date), or the
// data's own earliest or latest date.
struct ScriptedDate {
  std::string text;  // as given
  // 'a' a year, 'q' a quarter, 'm' a month, 'd' a day; 0 for the data's
  // own earliest or latest date.
  char form = 0;
  int year = 0, quarter = 0, month = 0, day = 0;
};

// The columns of a csv or Stata file named for the roles with --columns; an
// empty name leaves that role to the columns' names (or to the question).
struct ScriptedColumns {
  std::string label, date, value, cases;
};

// Answers given on the command line. A question whose answer is here is not
// asked; the others are asked on the console as usual. All empty in a run
// without arguments.
struct ScriptedAnswers {
  std::optional<std::string> input;      // the input file name, as typed
  std::optional<char> interval;          // d, m, q, a or o
  std::optional<int> multiple;           // years per period for 'o'
  std::optional<std::string> condition;  // a case selection; "" selects none
  std::optional<ScriptedDate> first, last;
  std::optional<int> npass;              // 1 or 2
  std::optional<bool> smoothing;
  std::optional<std::string> root;       // the output root name
  bool quiet = false;                    // no echo of every record read
  bool plot = false;                     // also write <root>.svg
  bool overwrite = false;                // replace files at the output names that are no outputs
  std::optional<ScriptedColumns> columns;  // --columns
  bool strict = false;                   // a skipped record fails the reading
  std::optional<std::string> by;         // the column whose values split the readings into units
  std::optional<std::pair<int, int>> shard;  // k and K: the k-th of K shares of the units
  bool json = false;                     // also write <root>.json
  bool loadings = false;                 // also write <root>-loadings.csv
  std::vector<std::string> arguments;    // the command line after the program's name
  // Bootstrap bands: none without `bootstrap` (or with 0 replicates).
  std::optional<int> bootstrap;             // replicates, 0 or 2 and more
  std::optional<zlevo::Resample> resample;  // series or readings
  std::optional<double> level;              // percent, 50 to 99.9
  // For every part of a run that draws random numbers or runs on threads.
  std::optional<std::uint64_t> seed;
  std::optional<int> threads;  // for the units of --by and the replicates; unset: one per core
};

struct RunState {
  // ---- Input records -----------------------------------------------------
  // Records 1..nRec, ordered by series and date: those read, or those a
  // case selection kept.
  std::vector<inData> inRecord{1};
  std::int64_t nRec = 0;
  int fileType = 0;  // 1 Stata, 2 csv, 0 text

  // What the reading found, for the results document: the file's records
  // (kept and skipped), those skipped and the column of each role.
  std::int64_t recordsInFile = 0;
  std::vector<zlevo::SkippedRecord> skipped;
  zlevo::ColumnRoles roles;

  // ---- Stata and csv input, case selection -------------------------------
  std::vector<std::string> colLabel{""};  // column names 1..K, in small letters
  std::vector<float> sngDate{0.0f};       // serial day of each case of the file (0: left out)
  std::string condIn;                     // the selection condition as typed

  // ---- Dates and the date window ------------------------------------------
  // The earliest and latest date of the records (of the selected ones after
  // a case selection), and the dialog's answers for the window's ends.
  std::int64_t minDate = 100000;
  std::int64_t maxDate = -100000;
  int minY = 0, minMonth = 0, minDay = 0;
  int maxY = 0, maxMonth = 0, maxDay = 0;
  int minQuarter = 0, maxQuarter = 0;
  std::int64_t curDate = 0;
  // Whether the window's first and last date are the data's own (accepted,
  // or earliest and latest), which a panel takes as each unit's own.
  bool firstIsDataDate = false, lastIsDataDate = false;
  int year = 0, month = 0, day = 0;

  // ---- Settings -------------------------------------------------------------
  char aggInterval = 'a';
  int multiple = 1;
  // The months of the earliest and latest record as the dialog finds them
  // before asking the window (0 without a case selection): the report's
  // period line of a daily run shows them.
  int minper = 0, maxper = 0;
  int npass = 0;
  bool smoothing = false;
  bool qcall = false;

  // ---- The periods of the window -------------------------------------------
  zlevo::PeriodLayout layout;

  // ---- Panel: the unit of every case by the --by column ------------------
  zlevo::UnitColumn units;

  // ---- Series ---------------------------------------------------------------
  int nVar = 0;  // series labels in the record table

  // ---- Files and names ------------------------------------------------------
  std::string inFileName;
  std::string ext;
  std::string opSys;
  std::string outRoot;
  std::string outFileLog, outFileCsv;

  // ---- Command line ---------------------------------------------------------
  ScriptedAnswers script;

  // ---- Environment ----------------------------------------------------------
  // The current year, the pivot of two-digit years. Read from the clock when
  // the state is made; tests set it so they do not depend on the date.
  int clockYear = 0;

  RunState();
};
