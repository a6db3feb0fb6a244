#include "shell/set_options.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "shell/ask.h"
#include "shell/command_line.h"
#include "shell/exit_status.h"
#include "shell/output_names.h"
#include "shell/run_estimation.h"
#include "shell/run_outputs.h"
#include "shell/run_panel.h"
#include "zlevo/period_layout.h"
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

// What tells the first date's questions from the last date's.
struct WindowEnd {
  const char* heading;   // before the data's date
  const char* afterDay;  // after the day of a daily run
  const char* accept;    // the question whether to take the data's date
};

const WindowEnd kFirstEnd = {
    "Earliest Date from input file:\nYear: ", "",
    "\n\nYou may use the earliest date or enter a newer one. Enter y to accept date: "};
const WindowEnd kLastEnd = {
    "\n\nLatest date from input file:\nYear: ", "\n",
    "\n\nYou may use the latest date or enter an older one. Enter y to accept date: "};

// Steps 5 and 6, or 7 and 8: one end of the window, from the data's date
// `dataDay`, a date given on the command line, or the user's answers;
// `dataDate` tells whether it is the data's own. Returns false when input
// ends.
bool AskWindowEnd(Ask& ask, std::ostream& out, char iv, std::int64_t dataDay,
                  const std::optional<ScriptedDate>& scripted, const WindowEnd& end, int& year,
                  int& quarter, int& month, int& day, bool& dataDate) {
  Serial2MDY(dataDay, year, month, day);
  quarter = (month - 1) / 3 + 1;
  if (scripted) {
    TakeScriptedDate(*scripted, year, quarter, month, day);
    dataDate = scripted->form == 0;
    return true;
  }
  out << end.heading << year;
  if (iv == 'q') out << "\nQuarter: " << quarter;
  if (iv == 'm' || iv == 'd') out << "\nMonth: " << month;
  if (iv == 'd') out << "\nDay: " << day << end.afterDay;
  char answer = 0;
  if (!ask.Letter(end.accept, "", "", answer)) return false;
  dataDate = IsYes(answer);
  return dataDate || AskDate(ask, iv, year, quarter, month, day);
}

// A window end as a date: a quarter by its first month.
zlevo::Date AsDate(char iv, int year, int quarter, int month, int day) {
  return {year, iv == 'q' ? (quarter - 1) * 3 + 1 : month, day};
}

// Steps 5 to 10: the first and last date, and the periods between them laid
// out in s.layout. A first date after the last asks both again; a date
// given on the command line is not asked, and a window that the command
// line alone makes empty or too long is refused. Returns 0 or the status
// that ends the run.
int AskWindow(Ask& ask, RunState& s, std::ostream& out) {
  const char iv = s.aggInterval;
  const std::optional<ScriptedDate>& first = s.script.first;
  const std::optional<ScriptedDate>& last = s.script.last;
  for (;;) {
    if (!AskWindowEnd(ask, out, iv, s.minDate, first, kFirstEnd, s.minY, s.minQuarter, s.minMonth,
                      s.minDay, s.firstIsDataDate) ||
        !AskWindowEnd(ask, out, iv, s.maxDate, last, kLastEnd, s.maxY, s.maxQuarter, s.maxMonth,
                      s.maxDay, s.lastIsDataDate)) {
      return InputEnded(out);
    }

    const zlevo::Date from = AsDate(iv, s.minY, s.minQuarter, s.minMonth, s.minDay);
    const zlevo::Date to = AsDate(iv, s.maxY, s.maxQuarter, s.maxMonth, s.maxDay);
    const zlevo::Window window = zlevo::WholePeriods(iv, from, to);
    const std::int64_t firstDay =
        MDY2serial(window.first.year, window.first.month, window.first.day);
    const std::int64_t lastDay = MDY2serial(window.last.year, window.last.month, window.last.day);
    const long long periods = zlevo::CountPeriods(iv, s.multiple, window);
    if (firstDay <= lastDay && periods > zlevo::kMaxPeriods) {
      const std::string tooMany = "The window holds " + std::to_string(periods) +
                                  " periods; at most " + std::to_string(zlevo::kMaxPeriods) +
                                  " can be estimated.";
      if (first && last) {
        out << "\n" << tooMany << " Choose a longer interval or a shorter window.\n";
        return kExitBadOption;
      }
      ask.Expect(tooMany + " Please give a shorter window.");
      continue;
    }
    if (firstDay <= lastDay) {
      zlevo::Expected<zlevo::PeriodLayout> layout = zlevo::LayOutPeriods(iv, s.multiple, from, to);
      if (!layout) {
        out << "\n" << layout.error().message << "\n";
        return kExitBadOption;
      }
      s.layout = std::move(*layout);
      // The period line of a daily report has always shown the months the
      // dialog found before asking the window.
      if (iv == 'd') {
        s.layout.minper = s.minper;
        s.layout.maxper = s.maxper;
      }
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

// Step 13: the output names. A root that is no plain file name, that would
// have an output (the log, the csv, a chart, ...) replace the input file,
// or whose outputs would replace a file that no run of this program wrote
// (unless --overwrite), is refused with the reason and another root is
// asked for; a root given on the command line is refused and ends the run. A
// write-protected file at an output name is left alone and ends the run.
// Returns 0 or the status that ends it.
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
  std::vector<OutputName> outputs;
  for (;;) {
    s.outFileLog = parts.folder + s.outRoot + ".log";
    s.outFileCsv = parts.folder + s.outRoot + ".csv";
    outputs = PlanOutputs(s).Checked();
    const std::string refusal =
        OutputNamesRefusal(s.outRoot, outputs, s.inFileName, s.script.overwrite);
    if (refusal.empty()) break;
    if (s.script.root) {
      out << "\n" << refusal << "; --root " << *s.script.root << " is refused.\n";
      return kExitBadOption;
    }
    ask.Expect(refusal + "; please choose another root name.");
    if (!ask.Word("Enter another root name: ", s.outRoot)) return InputEnded(out);
  }
  for (const OutputName& o : outputs) {
    if (IsWriteProtected(o.name)) {
      out << "\nThe output file " << o.name << " is write-protected; it is left as it is.\n";
      return kExitWriteFailed;
    }
  }
  return 0;
}

}  // namespace

std::string PlotFileName(const RunState& s) {
  return SplitInputName(s.inFileName).folder + s.outRoot + ".svg";
}

int SetOptions(RunState& s, std::istream& in, std::ostream& out) {
  if (const int status = PreparePanel(s, out); status != 0) return status;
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

  return s.script.by ? RunPanel(s, out) : RunEstimation(s, out);
}
