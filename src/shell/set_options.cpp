#include "shell/set_options.h"

#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "aggregate/aggregate.h"
#include "calendar/calendar.h"
#include "estimate/cmat1.h"
#include "estimate/solve.h"
#include "report/mood_plot.h"
#include "report/output_files.h"
#include "shell/ask.h"
#include "shell/command_line.h"
#include "shell/exit_status.h"
#include "shell/output_names.h"
#include "shell/period_layout.h"
#include "shell/query.h"

namespace {

int InputEnded(std::ostream& out) {
  out << "\nInput ended while waiting for an answer.\n";
  return kExitInputEnded;
}

bool IsYes(char c) { return c == 'y' || c == 'Y'; }

// Steps 1 and 2: the interval, and for multiple years the multiple.
bool AskInterval(Ask& ask, RunState& s, std::ostream& out) {
  if (s.script.interval) {
    s.aggInterval = *s.script.interval;
  } else {
    out << "\nChoose aggregation interval\n\tDaily (d)\n\tMonthly (m)\n\tQuarterly (q)\n"
           "\tAnnual (a)\n\tMultiple Years (o)\n";
    if (!ask.Letter("Input d, m, q, a, or o: ", "dmqao",
                    "Please enter one of the letters d, m, q, a or o.", s.aggInterval)) {
      return false;
    }
  }
  const char* label = "";
  switch (s.aggInterval) {
    case 'a':
      s.minMonth = 1;
      s.maxMonth = 12;
      label = "Annual";
      break;
    case 'd': label = "Daily"; break;
    case 'm': label = "Monthly"; break;
    case 'q': label = "Quarterly"; break;
    default:  // 'o'
      if (s.script.multiple) {
        s.multiple = *s.script.multiple;
      } else if (!ask.Number("Input multiple: ", [](int n) { return n >= 1 && n <= 9999; },
                             "Please enter a whole number of years, 1 to 9999.", s.multiple)) {
        return false;
      }
      out << s.multiple;
      label = " year";
      break;
  }
  out << label << " aggregation selected" << "\n\n";
  return true;
}

// The parts of a date that the interval asks for (steps 6 and 8).
bool AskDate(Ask& ask, char interval, int& year, int& quarter, int& month, int& day) {
  if (!ask.Number("\nEnter 4 digit year: ", [](int n) { return n >= 1000 && n <= 9999; },
                  "Please enter a 4 digit year.", year)) {
    return false;
  }
  if (interval == 'q' &&
      !ask.Number("\nEnter 1 digit quarter: ", [](int n) { return n >= 1 && n <= 4; },
                  "Please enter a quarter from 1 to 4.", quarter)) {
    return false;
  }
  if ((interval == 'm' || interval == 'd') &&
      !ask.Number("\nEnter 2 digit month: ", [](int n) { return n >= 1 && n <= 12; },
                  "Please enter a month from 1 to 12.", month)) {
    return false;
  }
  if (interval == 'd') {
    const int last = DaysInMonth(year, month);
    if (!ask.Number("\nEnter 2 digit day: ", [last](int n) { return n >= 1 && n <= last; },
                    "Please enter a day from 1 to " + std::to_string(last) + ".", day)) {
      return false;
    }
  }
  return true;
}

// A date given on the command line, in place of the answers of AskDate; the
// data's own date (form 0) leaves the fields as they are.
void TakeScriptedDate(const ScriptedDate& d, int& year, int& quarter, int& month, int& day) {
  if (d.form == 0) return;
  year = d.year;
  if (d.form == 'q') quarter = d.quarter;
  if (d.form == 'm' || d.form == 'd') month = d.month;
  if (d.form == 'd') day = d.day;
}

// Steps 5 to 10: the first and last date, moved to whole periods. A first
// date after the last asks both again; a date given on the command line is
// not asked, and a window that the command line alone makes empty is
// refused. Returns 0 or the status that ends the run.
int AskWindow(Ask& ask, RunState& s, std::ostream& out) {
  const char iv = s.aggInterval;
  const std::optional<ScriptedDate>& first = s.script.first;
  const std::optional<ScriptedDate>& last = s.script.last;
  for (;;) {
    Serial2MDY(s.minDate, s.minY, s.minMonth, s.minDay);
    s.minQuarter = (s.minMonth - 1) / 3 + 1;
    if (first) {
      TakeScriptedDate(*first, s.minY, s.minQuarter, s.minMonth, s.minDay);
    } else {
      out << "Earliest Date from input file:\nYear: " << s.minY;
      if (iv == 'q') out << "\nQuarter: " << s.minQuarter;
      if (iv == 'm' || iv == 'd') out << "\nMonth: " << s.minMonth;
      if (iv == 'd') out << "\nDay: " << s.minDay;

      char answer = 0;
      if (!ask.Letter("\n\nYou may use the earliest date or enter a newer one. Enter y to accept date: ",
                      "", "", answer)) {
        return InputEnded(out);
      }
      if (!IsYes(answer) && !AskDate(ask, iv, s.minY, s.minQuarter, s.minMonth, s.minDay)) {
        return InputEnded(out);
      }
    }

    Serial2MDY(s.maxDate, s.maxY, s.maxMonth, s.maxDay);
    s.maxQuarter = (s.maxMonth - 1) / 3 + 1;
    if (last) {
      TakeScriptedDate(*last, s.maxY, s.maxQuarter, s.maxMonth, s.maxDay);
    } else {
      out << "\n\nLatest date from input file:\nYear: " << s.maxY;
      if (iv == 'q') out << "\nQuarter: " << s.maxQuarter;
      if (iv == 'm' || iv == 'd') out << "\nMonth: " << s.maxMonth;
      if (iv == 'd') out << "\nDay: " << s.maxDay << "\n";

      char answer = 0;
      if (!ask.Letter("\n\nYou may use the latest date or enter an older one. Enter y to accept date: ",
                      "", "", answer)) {
        return InputEnded(out);
      }
      if (!IsYes(answer) && !AskDate(ask, iv, s.maxY, s.maxQuarter, s.maxMonth, s.maxDay)) {
        return InputEnded(out);
      }
    }

    MoveWindowToPeriods(s);
    const std::int64_t firstDay = MDY2serial(s.minY, s.minMonth, s.minDay);
    const std::int64_t lastDay = MDY2serial(s.maxY, s.maxMonth, s.maxDay);
    const long long periods = WindowPeriods(s);
    if (firstDay <= lastDay && periods > kMaxPeriods) {
      const std::string tooMany = "The window holds " + std::to_string(periods) +
                                  " periods; at most " + std::to_string(kMaxPeriods) +
                                  " can be estimated.";
      if (first && last) {
        out << "\n" << tooMany << " Choose a longer interval or a shorter window.\n";
        return kExitBadOption;
      }
      ask.Expect(tooMany + " Please give a shorter window.");
      continue;
    }
    if (firstDay <= lastDay) {
      s.minDate = firstDay;
      s.maxDate = lastDay;
      return 0;
    }
    if (first && last) {
      out << "\nThe first date (--from " << first->text << ") lies after the last date (--to "
          << last->text << ").\n";
      return kExitBadOption;
    }
    ask.Expect(first  ? "The first date (--from " + first->text +
                            ") lies after the last date; please give the last date again."
               : last ? "The first date lies after the last date (--to " + last->text +
                            "); please give the first date again."
                      : "The first date lies after the last date; please give both dates again.");
  }
}

// Step 13: the output names. An answer that would have the log, the csv or
// the plot replace the input file is refused, and another root is asked
// for; a root given on the command line that would is refused and ends the
// run. Returns 0 or the status that ends it.
int AskOutputNames(Ask& ask, RunState& s, std::ostream& out) {
  const InputNameParts parts = SplitInputName(s.inFileName);
  // A csv input would share its name with the output series: suggest
  // poll-mood for poll.csv.
  s.outRoot = parts.root + (s.fileType == 2 ? "-mood" : "");
  if (s.script.root) {
    s.outRoot = *s.script.root;
  } else {
    std::string word;
    if (!ask.Word("\nUse " + s.outRoot +
                      " as root name for output file? Enter y to accept or another name to change.\n",
                  word)) {
      return InputEnded(out);
    }
    if (word != "y") s.outRoot = word;
  }
  for (;;) {
    s.outFileLog = parts.folder + s.outRoot + ".log";
    s.outFileCsv = parts.folder + s.outRoot + ".csv";
    const std::string svg = PlotFileName(s);
    const std::string* clash = WouldReplace(s.outFileLog, s.inFileName)   ? &s.outFileLog
                               : WouldReplace(s.outFileCsv, s.inFileName) ? &s.outFileCsv
                               : s.script.plot && WouldReplace(svg, s.inFileName) ? &svg
                                                                          : nullptr;
    if (clash == nullptr) return 0;
    if (s.script.root) {
      out << "\nThe output file " << *clash << " would replace the input file; --root "
          << *s.script.root << " is refused.\n";
      return kExitBadOption;
    }
    ask.Expect("The output file " + *clash +
               " would replace the input file; please choose another root name.");
    if (!ask.Word("Enter another root name: ", s.outRoot)) return InputEnded(out);
  }
}

}  // namespace

std::string PlotFileName(const RunState& s) {
  return SplitInputName(s.inFileName).folder + s.outRoot + ".svg";
}

int SetOptions(RunState& s, std::istream& in, std::ostream& out) {
  Ask ask(in, out);
  if (!AskInterval(ask, s, out)) return InputEnded(out);

  // Dates given on the command line before the interval was chosen are
  // checked against it now.
  if (s.script.first && !DateFitsInterval(*s.script.first, s.aggInterval)) {
    out << "\n" << DateMismatch(*s.script.first, s.aggInterval, true) << "\n";
    return kExitBadOption;
  }
  if (s.script.last && !DateFitsInterval(*s.script.last, s.aggInterval)) {
    out << "\n" << DateMismatch(*s.script.last, s.aggInterval, false) << "\n";
    return kExitBadOption;
  }

  // Stata and csv files have columns to select cases by; text files do not.
  if (s.fileType == 1 || s.fileType == 2) {
    bool select = false;
    if (s.script.condition) {
      select = !s.script.condition->empty();
    } else {
      char answer = 0;
      if (!ask.Letter("\n\nSelect input records by topic codes? (y/n): ", "", "", answer)) {
        return InputEnded(out);
      }
      select = std::tolower(static_cast<unsigned char>(answer)) == 'y';
    }
    if (select) {
      s.qcall = true;
      const int status = Query(s, in, out);
      if (status != 0) return status;
    }
  } else if (s.script.condition && !s.script.condition->empty()) {
    out << "\nA case selection needs a Stata (.dta) or csv (.csv) input file; " << s.inFileName
        << " has no columns to select by (--select is refused).\n";
    return kExitBadOption;
  }

  // Without a record there is no date range to offer.
  if (s.nRec <= 0) {
    out << "\nThe input holds no record; there is nothing to estimate.\n";
    return kExitNothingToEstimate;
  }

  s.minper = s.minMonth;
  s.maxper = s.maxMonth;
  if (const int status = AskWindow(ask, s, out); status != 0) return status;

  s.npass = 1;
  if (s.script.npass) {
    s.npass = *s.script.npass;
  } else if (!ask.Number("\n\nNumber of dimensions to extract. (Default = 1). Enter 1 or 2. ",
                         [](int n) { return n == 1 || n == 2; }, "Please enter 1 or 2.", s.npass)) {
    return InputEnded(out);
  }

  if (s.script.smoothing) {
    s.smoothing = *s.script.smoothing;
  } else {
    char answer = 0;
    if (!ask.Letter("\n\nSmoothing on or off (Default=on). Enter y/n for smoothing on : ", "", "",
                    answer)) {
      return InputEnded(out);
    }
    s.smoothing = !(answer == 'n' || answer == 'N');
  }

  if (const int status = AskOutputNames(ask, s, out); status != 0) return status;

  LayOutPeriods(s);

  CMat1 X(s.nperiods + 1, s.nVar + 1);  // cells start at 0.0: no reading
  CMat1 L(4, s.nperiods + 1);
  Aggregate(s, X, out);

  // An empty window or one without an estimable series would only give
  // reports full of NaN; the output files are not even created.
  if (s.N == 0) {
    out << "\nNo record lies inside the date window; there is nothing to estimate.\n";
    return kExitNothingToEstimate;
  }
  if (s.nVar == 0) {
    out << "\nNo series in the date window has readings in two or more periods that differ; "
           "there is nothing to estimate.\n";
    return kExitNothingToEstimate;
  }

  // The outputs are written under temporary names and put in place only
  // when whole; a file that cannot be created stops the run before the
  // estimation.
  if (!OpenOutputFiles(s, out)) return kExitWriteFailed;
  solve(s, X, L, out);
  if (!CommitOutputFiles(s, out)) return kExitWriteFailed;

  if (s.script.plot) {
    // The chart goes the same way as the csv and the log: whole or absent.
    const std::string svg = PlotFileName(s);
    std::ofstream plot;
    if (!OpenOutput(plot, svg, out)) return kExitWriteFailed;
    WriteMoodPlot(s, L, plot);
    if (!CloseOutput(plot, svg, out) || !PlaceOutput(svg, out)) {
      DiscardOutput(plot, svg);
      return kExitWriteFailed;
    }
    out << "Output plot file is: " << svg << "\n";
  }
  return kExitOk;
}
