// The one state a run carries from stage to stage. Every stage takes it by
// reference; nothing here is global. Tables are 1-based (entry 0 unused) and
// grow as needed, so the formulas in the stages read with the same indices as
// the method's description.
#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "zlevo/reading.h"

// One input record: series `varname` read `value` on month/day/year,
// measured on `ncases` cases.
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
};

// One iteration of the estimation as reported.
struct IterRecord {
  int iterNo = 0;
  double convergence = 0.0;  // converge rounded to float
  float crit = 0.0f;         // tola after the iteration
  float reliability = 0.0f;  // fbCorr
  float alphaFwd = 0.0f;
  float alphaBwd = 0.0f;
};

// Named rows of the latent matrix.
inline constexpr int FORWARD = 1;
inline constexpr int BACKWARD = 2;
inline constexpr int AVERAGE = 3;

// At most this many iterations per dimension.
inline constexpr int kMaxIterations = 51;

struct RunState {
  // ---- Input records -----------------------------------------------------
  // Records 1..nRec, ordered by series and date: those read, or those a
  // case selection kept.
  std::vector<inData> inRecord{1};
  std::int64_t nRec = 0;
  std::vector<std::int64_t> lPointer{0};  // scan slot -> record index (slot j is record j)
  // Records inside the date window, counted by the aggregation.
  std::int64_t N = 0;
  int fileType = 0;  // 1 Stata, 2 csv, 0 text

  // ---- Stata and csv input, case selection -------------------------------
  std::vector<std::string> colLabel{""};  // column names 1..K, in small letters
  std::vector<float> sngDate{0.0f};       // serial day of each case of the file (0: left out)
  std::string condIn;                     // the selection condition as typed

  // ---- Dates and the date window ------------------------------------------
  std::int64_t minDate = 100000;
  std::int64_t maxDate = -100000;
  int minY = 0, minMonth = 0, minDay = 0;
  int maxY = 0, maxMonth = 0, maxDay = 0;
  int minQuarter = 0, maxQuarter = 0;
  std::int64_t curDate = 0;
  int qu = 0;

  // ---- Period layout and settings -----------------------------------------
  char aggInterval = 'a';
  int multiple = 1;
  int Months = 0;
  float aggratio = 0.0f;
  float arinv = 0.0f;
  int nperiods = 0;
  int minper = 0, maxper = 0;
  std::vector<int> period{0};  // periods 1..nperiods
  std::vector<int> MorQ{0};
  int beginper = 0, endper = 0;
  int npass = 0;
  bool smoothing = false;
  bool qcall = false;

  // ---- Series ---------------------------------------------------------------
  int nVar = 0;
  std::vector<std::string> vl{""};
  std::vector<int> nissue{0};
  std::vector<double> Stdev{0.0};

  // ---- Estimation -----------------------------------------------------------
  std::vector<double> av{0.0}, varStd{0.0};
  std::vector<int> varCases{0};
  std::vector<double> valid{0.0};
  std::vector<double> corr{0.0}, oldr{0.0};
  std::vector<float> cSign{0.0f};
  std::array<std::vector<float>, 3> R{};  // R[dimension 1..2][series]
  std::vector<IterRecord> outRec{IterRecord{}};  // iterations 1..nIter
  int nIter = 0;
  int fb = 0;
  double alpha = 0.0, alphaF = 0.0;
  double wtmean = 0.0, wtstd = 1.0;
  double evalue = 0.0, totalvar = 0.0;
  double tola = 0.001, holdtola = 0.001;
  double lastconv = 99.0;
  double converge = 0.0, conv = 0.0, fbCorr = 0.0, vsum = 0.0;
  double moodMean = 0.0, sdMood = 0.0;
  float sngAlpha = 0.0f, sngBeta = 0.0f;
  // Whether the dimension in hand ended with converge < tola (false after
  // 51 iterations without convergence); the report warns when it did not.
  bool converged = false;
  // Variance accounting kept between the dimensions of the report.
  double expprop = 0.0, tot1 = 0.0, erel = 0.0;

  // ---- Files and names ------------------------------------------------------
  std::string inFileName;
  std::string ext;
  std::string opSys;
  std::string outRoot;
  std::string outFileLog, outFileCsv;
  std::ofstream outLog, outCsv;

  // ---- Command line ---------------------------------------------------------
  ScriptedAnswers script;

  // ---- Environment ----------------------------------------------------------
  // The current year, the pivot of two-digit years. Read from the clock when
  // the state is made; tests set it so they do not depend on the date.
  int clockYear = 0;

  RunState();
};
