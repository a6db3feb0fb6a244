/*
 * Parses the command line with CLI11 into ScriptedAnswers, each option answering one question that
 * the dialog would otherwise ask. CLI11 takes every value as text, and the checks after parsing
 * read each one by hand. They run in an order in which later checks rely on earlier answers: the
 * input file before --columns, --select and --by, the interval before the dates, --by before
 * --shard, and --bootstrap before --resample and --level. The first refused option writes one
 * message to the error stream and returns kExitBadOption. Help and version return after printing,
 * and full success records the arguments and returns -1.
 */
#include "shell/command_line.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <vector>

#include "calendar/calendar.h"
#include "shell/exit_status.h"
#include "shell/output_names.h"
#include "shell/scripted_columns.h"
#include "text/ascii.h"
#include "zlevo/select.h"

namespace {

// A whole number written with digits only (a sign is no part of any answer
// here), within int.
bool WholeNumber(const std::string& text, int& value) {
  // Nine digits at most keep value * 10 + digit inside int without an overflow check; 999999999 is
  // the largest number accepted.
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// A whole number of up to 20 digits within 64 bits.
bool WholeNumber64(const std::string& text, std::uint64_t& value) {
  // Twenty digits can hold UINT64_MAX. This cap only cuts longer texts short, and the check in the
  // loop catches the rest.
  if (text.empty() || text.size() > 20) return false;
  value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // The step fits only if value <= (UINT64_MAX - digit) / 10, tested before it is taken. So
    // 18446744073709551615 passes and 18446744073709551616 fails on its last digit.
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

// A number written as digits with at most one decimal point: 95, 99.9.
bool DecimalNumber(const std::string& text, double& value) {
  const std::size_t point = text.find('.');
  // `digits` counts the characters other than the first point. An empty text, a lone point, a
  // leading point such as ".5" and more than 15 digits are refused.
  const std::size_t digits = text.size() - (point == std::string::npos ? 0 : 1);
  if (point == 0 || digits == 0 || digits > 15) return false;
  // Any second point fails here, because only the first point's position is skipped.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i != point && !IsDigit(text[i])) return false;
  }
  // The text is digits and at most one point by now, so from_chars reads all of it regardless of
  // the locale; "95." gives 95.
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{};
}

// Takes the letter or its word in any case and returns the letter, so "Quarterly" gives 'q' and
// "multiple" gives 'o'.
bool ParseInterval(const std::string& text, char& interval) {
  const std::string t = Lowered(text);
  const struct {
    const char* letter;
    const char* word;
  } kIntervals[] = {
      {"d", "daily"}, {"m", "monthly"}, {"q", "quarterly"}, {"a", "annual"}, {"o", "multiple"}};
  for (const auto& k : kIntervals) {
    if (t == k.letter || t == k.word) {
      interval = k.letter[0];
      return true;
    }
  }
  return false;
}

// Takes on, y or yes and off, n or no, in any case. Any other text fails and leaves `on` as it
// was.
bool ParseSwitch(const std::string& text, bool& on) {
  const std::string t = Lowered(text);
  if (t == "on" || t == "y" || t == "yes") {
    on = true;
    return true;
  }
  if (t == "off" || t == "n" || t == "no") {
    on = false;
    return true;
  }
  return false;
}

// What a date in the terms of `interval` looks like.
std::string DateForm(char interval, bool first) {
  std::string form;
  switch (interval) {
    case 'd': form = first ? "a day such as 1990-03-15" : "a day such as 2000-11-30"; break;
    case 'm': form = first ? "a month such as 1990-03" : "a month such as 2000-11"; break;
    case 'q': form = first ? "a quarter such as 1990q2" : "a quarter such as 2000q4"; break;
    case 'a':
    case 'o': form = first ? "a 4 digit year such as 1990" : "a 4 digit year such as 2000"; break;
    // An interval not yet known (0) lists every form, because a date is then read whatever its
    // form.
    default:
      form = first ? "1990, 1990q2, 1990-03 or 1990-03-15 (by the interval)"
                   : "2000, 2000q4, 2000-11 or 2000-11-30 (by the interval)";
      break;
  }
  // The word for the data's own first or last date is offered too.
  return form + (first ? ", or earliest" : ", or latest");
}

const char* IntervalName(char interval) {
  switch (interval) {
    case 'd': return "daily";
    case 'm': return "monthly";
    case 'q': return "quarterly";
    case 'a': return "annual";
    // 'o' and any other letter are named multi-year.
    default: return "multi-year";
  }
}

// Reads 1990, 1990q2, 1990-03 or 1990-03-15 whatever the interval.
bool ParseDateForm(const std::string& text, ScriptedDate& date) {
  // Lowered, so "1990Q2" reads as a quarter.
  const std::string t = Lowered(text);
  std::size_t at = 0;
  auto digits = [&t, &at](std::size_t least, std::size_t most, int& value) {
    return ReadDigits(t, at, least, most, value);
  };
  // The text must start with the year; a year below 1000 is refused.
  if (!digits(4, 4, date.year) || date.year < 1000) return false;
  if (at == t.size()) {
    date.form = 'a';
    return true;
  }
  // A quarter is one digit, 1 to 4, that ends the text: "1990q5" fails.
  if (t[at] == 'q') {
    ++at;
    if (!digits(1, 1, date.quarter) || at != t.size()) return false;
    date.form = 'q';
    return date.quarter >= 1 && date.quarter <= 4;
  }
  // After the year only q or a dash may follow, and the month must be 1 to 12.
  if (t[at++] != '-' || !digits(1, 2, date.month) || date.month < 1 || date.month > 12)
    return false;
  if (at == t.size()) {
    date.form = 'm';
    return true;
  }
  // The day must end the text and lie within DaysInMonth for that year and month.
  if (t[at++] != '-' || !digits(1, 2, date.day) || at != t.size()) return false;
  date.form = 'd';
  return date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

// The first or last day that a scripted date stands for.
std::int64_t FirstDay(const ScriptedDate& d) {
  switch (d.form) {
    // Quarter q begins in month (q - 1) * 3 + 1: q3 starts on July 1.
    case 'q': return MDY2serial(d.year, (d.quarter - 1) * 3 + 1, 1);
    case 'm': return MDY2serial(d.year, d.month, 1);
    case 'd': return MDY2serial(d.year, d.month, d.day);
    default: return MDY2serial(d.year, 1, 1);
  }
}
std::int64_t LastDay(const ScriptedDate& d) {
  switch (d.form) {
    // Quarter q ends on the last day of month q * 3: q2 ends on June 30.
    case 'q': return MDY2serial(d.year, d.quarter * 3, DaysInMonth(d.year, d.quarter * 3));
    case 'm': return MDY2serial(d.year, d.month, DaysInMonth(d.year, d.month));
    case 'd': return MDY2serial(d.year, d.month, d.day);
    // A year, annual or multi-year, ends on December 31.
    default: return MDY2serial(d.year, 12, 31);
  }
}

std::string WindowReversed(const ScriptedDate& first, const ScriptedDate& last) {
  return "--from " + first.text + " lies after --to " + last.text +
         ": the first date must not come after the last.";
}

constexpr const char* kDescription =
    "Zlevo64 estimates the Mood, one latent time series, from many short survey series.\n"
    "Without options it asks every question on the console. Each option below answers one\n"
    "question; the questions that no option answers are asked as usual.";

// The most replicates and threads a run takes: every replicate keeps its
// Mood of every period until the bands are made.
constexpr int kMostReplicates = 1000000;
constexpr int kMostThreads = 1024;

constexpr const char* kFooter =
    "A run without questions (the example data, annual periods, all dates):\n"
    "  zlevo64 examples/poll.txt --interval a --from earliest --to latest --dimensions 1 \\\n"
    "          --smoothing on --root poll --plot\n"
    "The same with a 90% band from 1000 replicates of redrawn readings (poll-bands.csv):\n"
    "  zlevo64 examples/poll.txt -a a -f earliest -t latest -n 1 --smoothing on -o poll \\\n"
    "          --plot --bootstrap 1000 --resample readings --level 90\n"
    "Exit status: 0 a complete run, 2 an option refused, others as in the README.";

}  // namespace

bool ParseScriptedDate(const std::string& text, char interval, bool first, ScriptedDate& date,
                       std::string& expected) {
  // The date is reset first, so nothing from an earlier call is left in it.
  date = ScriptedDate{};
  date.text = text;
  // `expected` is set before any check, so the caller can quote it on every failure.
  expected = DateForm(interval, first);
  // earliest goes with --from and latest with --to; the other word is refused by the date parse
  // that follows.
  if (Lowered(text) == (first ? "earliest" : "latest")) return true;
  if (!ParseDateForm(text, date)) return false;
  // With no interval yet (0) any well-formed date passes.
  return interval == 0 || DateFitsInterval(date, interval);
}

bool DateFitsInterval(const ScriptedDate& date, char interval) {
  // Form 0 (earliest or latest) fits any interval. Annual years also fit multi-year periods, since
  // those are given in whole years.
  if (date.form == 0) return true;
  return date.form == interval || (date.form == 'a' && interval == 'o');
}

// Example: "--to 2000-11 does not fit quarterly periods: expected a quarter such as 2000q4, or
// latest."
std::string DateMismatch(const ScriptedDate& date, char interval, bool first) {
  return std::string(first ? "--from " : "--to ") + date.text + " does not fit " +
         IntervalName(interval) + " periods: expected " + DateForm(interval, first) + ".";
}

int ParseCommandLine(int argc, const char* const* argv, ScriptedAnswers& answers, std::ostream& out,
                     std::ostream& err) {
  CLI::App app{kDescription, "zlevo64"};
  app.footer(kFooter);
  app.get_formatter()->column_width(26);
  app.set_version_flag("-V,--version", std::string("zlevo64 ") + ZLEVO_VERSION,
                       "Print the version and exit; e.g. --version");
  app.set_help_flag("-h,--help", "Print this help and exit; e.g. --help");

  // Every option is read as text; the checks after parsing turn the texts into answers, each with
  // its own message and example.
  std::string input, inputPositional, interval, multiple, condition, from, to, dimensions,
      smoothing, root, columns, by, shard, threads;
  CLI::Option* positionalOpt =
      app.add_option("input", inputPositional, "The input file, as --input; e.g. examples/poll.txt")
          ->type_name("FILE");
  CLI::Option* inputOpt =
      app.add_option("-i,--input", input,
                     "Input file: whitespace text, Stata (.dta) or csv (.csv); the\n"
                     "output goes beside it. The remembered last file is then\n"
                     "neither offered nor changed; e.g. --input survey.csv")
          ->type_name("FILE");
  CLI::Option* intervalOpt =
      app.add_option("-a,--interval", interval,
                     "Aggregation interval: d (daily), m (monthly), q (quarterly),\n"
                     "a (annual) or o (several years per period, see --multiple);\n"
                     "e.g. --interval q")
          ->type_name("LETTER");
  CLI::Option* multipleOpt =
      app.add_option("--multiple", multiple,
                     "Years per period, 1 to 9999; implies --interval o;\ne.g. --multiple 5")
          ->type_name("YEARS");
  CLI::Option* selectOpt =
      app.add_option("-s,--select", condition,
                     "Case selection for Stata and csv input, in the dialog's\n"
                     "condition language: column operator number, joined by and / or;\n"
                     "'' for no selection; e.g. --select 'topic=1 and subtopic<3'")
          ->type_name("CONDITION");
  CLI::Option* fromOpt =
      app.add_option("-f,--from", from,
                     "First date, in the interval's terms: 1990 (a, o), 1990q2 (q),\n"
                     "1990-03 (m), 1990-03-15 (d), or earliest for the data's first\n"
                     "date; e.g. --from 1990q2")
          ->type_name("DATE");
  CLI::Option* toOpt =
      app.add_option("-t,--to", to,
                     "Last date, in the same terms, or latest for the data's last\n"
                     "date; e.g. --to 2000q4")
          ->type_name("DATE");
  CLI::Option* dimensionsOpt =
      app.add_option("-n,--dimensions", dimensions,
                     "Number of dimensions to extract, 1 or 2; e.g. --dimensions 2")
          ->type_name("1|2");
  CLI::Option* smoothingOpt =
      app.add_option("--smoothing", smoothing,
                     "Exponential smoothing, on or off; e.g. --smoothing off")
          ->type_name("on|off");
  CLI::Option* rootOpt =
      app.add_option("-o,--root", root,
                     "Root name of the output files <root>.log, <root>.csv (and\n"
                     "<root>.svg) in the input file's folder; e.g. --root mood-annual")
          ->type_name("NAME");
  app.add_flag("-q,--quiet", answers.quiet,
               "Leave out the echo of every record read (for big inputs);\ne.g. --quiet");
  app.add_flag("-p,--plot", answers.plot,
               "Also write <root>.svg, a chart of the Mood over time;\ne.g. --plot");
  app.add_flag("--overwrite", answers.overwrite,
               "Replace a file at an output name even when it is no output\n"
               "of an earlier run (such as a data file of that name);\ne.g. --overwrite");
  CLI::Option* columnsOpt =
      app.add_option("--columns", columns,
                     "The columns of a csv or Stata file that give the series label,\n"
                     "the date, the value and the case count, by name (any subset);\n"
                     "e.g. --columns label=question,date=fielded,value=pct,cases=n")
          ->type_name("ROLE=NAME,...");
  app.add_flag("--strict", answers.strict,
               "A record that cannot be read fails the reading (status 99)\n"
               "instead of being skipped with a warning; e.g. --strict");
  CLI::Option* byOpt =
      app.add_option("--by", by,
                     "One Mood per unit: the values of this column of a Stata or\n"
                     "csv file split the readings into units, each estimated on\n"
                     "its own; writes <root>-panel.csv; e.g. --by country")
          ->type_name("COLUMN");
  CLI::Option* shardOpt =
      app.add_option("--shard", shard,
                     "With --by: estimate the k-th of K equal shares of the units\n"
                     "only, writing <root>-panel-k-of-K.csv and <root>-k-of-K.log;\n"
                     "e.g. --shard 2/8")
          ->type_name("k/K");
  app.add_flag("--json", answers.json,
               "Also write <root>.json, the results for other programs;\ne.g. --json");
  app.add_flag("--loadings", answers.loadings,
               "Also write <root>-loadings.csv, the table of loadings;\ne.g. --loadings");
  std::string bootstrap, resample, level, seed;
  CLI::Option* bootstrapOpt =
      app.add_option("--bootstrap", bootstrap,
                     "Uncertainty bands from N bootstrap replicates, 2 to 1000000\n"
                     "(0: none), in <root>-bands.csv (with --by: <root>-panel.csv),\n"
                     "the report and the chart; e.g. --bootstrap 1000")
          ->type_name("N");
  CLI::Option* resampleOpt =
      app.add_option("--resample", resample,
                     "What a replicate draws: series (with replacement, the default)\n"
                     "or readings (each redrawn from its case count; values 0 to\n"
                     "100); e.g. --resample readings")
          ->type_name("KIND");
  CLI::Option* levelOpt =
      app.add_option("--level", level,
                     "Percent of the replicates inside the band, 50 to 99.9\n"
                     "(default 95); e.g. --level 90")
          ->type_name("P");
  CLI::Option* seedOpt =
      app.add_option("--seed", seed,
                     "Seed of the random draws, a whole number (default 1); the same\n"
                     "seed gives the same bands; e.g. --seed 42")
          ->type_name("S");
  CLI::Option* threadsOpt =
      app.add_option("--threads", threads,
                     "Threads to run on, 1 to 1024 (default: one per core): they\n"
                     "estimate the units of --by and the replicates of --bootstrap,\n"
                     "and two share a long estimation; results do not depend on it;\n"
                     "e.g. --threads 2")
          ->type_name("T");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help and version end the run with kExitOk when CLI11 prints them without error.
    return app.exit(e, out, err) == 0 ? kExitOk : kExitBadOption;
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e, out, err) == 0 ? kExitOk : kExitBadOption;
  } catch (const CLI::ParseError& e) {
    err << "zlevo64: " << e.what() << "\nRun zlevo64 --help to see every option with an example.\n";
    return kExitBadOption;
  }

  // Every refusal shares this form: the program name, the reason, and a pointer to --help.
  auto refuse = [&err](const std::string& message) {
    err << "zlevo64: " << message << "\nRun zlevo64 --help to see every option with an example.\n";
    return kExitBadOption;
  };

  // The positional file and --input are alternatives, and naming both is refused even when the
  // names agree.
  if (positionalOpt->count() > 0) {
    if (inputOpt->count() > 0) {
      return refuse("the input file is named twice (" + inputPositional + " and --input " + input +
                    ").");
    }
    input = inputPositional;
    // From here on the positional option stands as --input, so the check below covers both ways of
    // naming the file.
    inputOpt = positionalOpt;
  }
  if (inputOpt->count() > 0) {
    // An empty name (--input '') is refused.
    if (input.empty()) return refuse("--input: expected the name of the input file.");
    answers.input = input;
  }
  if (intervalOpt->count() > 0) {
    char letter = 0;
    if (!ParseInterval(interval, letter)) {
      return refuse("--interval " + interval + ": expected d, m, q, a or o (e.g. --interval q).");
    }
    answers.interval = letter;
  }
  if (multipleOpt->count() > 0) {
    int years = 0;
    if (!WholeNumber(multiple, years) || years < 1 || years > 9999) {
      return refuse("--multiple " + multiple +
                    ": expected a whole number of years, 1 to 9999 (e.g. --multiple 5).");
    }
    // --multiple implies interval o. A different letter given with --interval contradicts it,
    // while a missing --interval is set to o.
    if (answers.interval && *answers.interval != 'o') {
      return refuse(
          "--multiple goes with --interval o (several years per period), not --interval " +
          interval + ".");
    }
    answers.interval = 'o';
    answers.multiple = years;
  }
  // The dates are read in the terms of the interval known so far, or 0 when none was given, which
  // lets any form through.
  const char iv = answers.interval ? *answers.interval : 0;
  std::string expected;
  if (fromOpt->count() > 0) {
    ScriptedDate date;
    if (!ParseScriptedDate(from, iv, true, date, expected)) {
      return refuse("--from " + from + ": expected " + expected + ".");
    }
    answers.first = date;
  }
  if (toOpt->count() > 0) {
    ScriptedDate date;
    if (!ParseScriptedDate(to, iv, false, date, expected)) {
      return refuse("--to " + to + ": expected " + expected + ".");
    }
    answers.last = date;
  }
  // The window is checked only when both ends are real dates, since earliest and latest fit
  // anything. Both ends must share a form, and the first day of --from must not be after the last
  // day of --to. For example, --from 2000q4 --to 2000q4 spans October 1 to December 31 and passes.
  if (answers.first && answers.last && answers.first->form != 0 && answers.last->form != 0) {
    if (answers.first->form != answers.last->form) {
      return refuse("--from " + from + " and --to " + to +
                    " are in different terms: give both as a year, a quarter, a month or a day.");
    }
    if (FirstDay(*answers.first) > LastDay(*answers.last)) {
      return refuse(WindowReversed(*answers.first, *answers.last));
    }
  }
  if (dimensionsOpt->count() > 0) {
    int n = 0;
    // Only 1 or 2 pass, so "0" and "3" are refused along with text that is not digits.
    if (!WholeNumber(dimensions, n) || (n != 1 && n != 2)) {
      return refuse("--dimensions " + dimensions + ": expected 1 or 2 (e.g. --dimensions 2).");
    }
    answers.npass = n;
  }
  if (smoothingOpt->count() > 0) {
    bool on = true;
    if (!ParseSwitch(smoothing, on)) {
      return refuse("--smoothing " + smoothing + ": expected on or off (e.g. --smoothing off).");
    }
    answers.smoothing = on;
  }
  if (rootOpt->count() > 0) {
    if (root.empty())
      return refuse("--root: expected a name for the output files (e.g. --root mood).");
    // RootNameFault gives an empty text for a name it accepts, or else the reason for refusing it.
    if (const std::string fault = RootNameFault(root); !fault.empty())
      return refuse(fault + "; --root is refused (e.g. --root mood).");
    answers.root = root;
  }
  if (columnsOpt->count() > 0) {
    ScriptedColumns named;
    std::string fault;
    if (!ParseScriptedColumns(columns, named, fault)) {
      return refuse("--columns " + columns + ": " + fault +
                    " (e.g. --columns label=question,date=fielded,value=pct,cases=n).");
    }
    // The file kind comes from the input's name. This is checked only when an input was named; a
    // file chosen later in the dialog is not checked here.
    if (answers.input && zlevo::FileKindOf(*answers.input) == zlevo::FileKind::kText) {
      return refuse("--columns: column roles need a Stata (.dta) or csv (.csv) input file, not " +
                    *answers.input + ".");
    }
    answers.columns = named;
  }
  if (selectOpt->count() > 0) {
    if (answers.input) {
      // An empty condition means no selection and is accepted with any kind of input.
      if (zlevo::FileKindOf(*answers.input) == zlevo::FileKind::kText && !condition.empty()) {
        return refuse(
            "--select: a case selection needs a Stata (.dta) or csv (.csv) input file, not " +
            *answers.input + ".");
      }
    }
    if (!condition.empty()) {
      // A non-empty condition is parsed here only to check it; the text, not the parsed form, is
      // stored.
      const zlevo::Expected<zlevo::Condition> parsed = zlevo::ParseCondition(condition);
      if (!parsed) {
        return refuse("--select " + condition + ": " + parsed.error().message +
                      "\nExpected comparisons such as topic=1 joined by and / or "
                      "(e.g. --select 'topic=1 and subtopic<3').");
      }
    }
    answers.condition = condition;
  }
  if (byOpt->count() > 0) {
    if (by.empty()) return refuse("--by: expected the name of a column (e.g. --by country).");
    // As with --columns, the file kind is checked only when the input was named.
    if (answers.input && zlevo::FileKindOf(*answers.input) == zlevo::FileKind::kText) {
      return refuse("--by: a text file such as " + *answers.input +
                    " has no columns to split its readings by; --by needs a Stata (.dta) or "
                    "csv (.csv) input file.");
    }
    answers.by = by;
  }
  if (shardOpt->count() > 0) {
    const std::size_t slash = shard.find('/');
    int k = 0, K = 0;
    // Both parts must be whole numbers with 1 <= k <= K. "2/8" is the second of eight shares,
    // while "0/8", "9/8" and "2" fail.
    if (slash == std::string::npos || !WholeNumber(shard.substr(0, slash), k) ||
        !WholeNumber(shard.substr(slash + 1), K) || K < 1 || k < 1 || k > K) {
      return refuse("--shard " + shard +
                    ": expected k/K, the k-th of K shares, 1 <= k <= K (e.g. --shard 2/8).");
    }
    // All options are parsed before this point, so --by may stand anywhere on the line.
    if (!answers.by) return refuse("--shard " + shard + " shares out units: it needs --by.");
    answers.shard = std::make_pair(k, K);
  }
  if (bootstrapOpt->count() > 0) {
    int n = 0;
    // 0 (no bands) and 2 to kMostReplicates pass; 1 is refused.
    if (!WholeNumber(bootstrap, n) || n == 1 || n > kMostReplicates) {
      return refuse("--bootstrap " + bootstrap +
                    ": expected 0 (no bands) or a number of replicates from 2 to " +
                    std::to_string(kMostReplicates) + " (e.g. --bootstrap 1000).");
    }
    answers.bootstrap = n;
  }
  if (resampleOpt->count() > 0) {
    // Lowered, so "Readings" is accepted and stored as kReadings.
    const std::string r = Lowered(resample);
    if (r != "series" && r != "readings") {
      return refuse("--resample " + resample +
                    ": expected series or readings (e.g. --resample readings).");
    }
    answers.resample = r == "series" ? zlevo::Resample::kSeries : zlevo::Resample::kReadings;
  }
  if (levelOpt->count() > 0) {
    double percent = 0.0;
    // 50 and 99.9 are the bounds, so 99.95 and 49.9 are refused.
    if (!DecimalNumber(level, percent) || percent < 50.0 || percent > 99.9) {
      return refuse("--level " + level +
                    ": expected the percent of replicates inside the band, 50 to 99.9 "
                    "(e.g. --level 90).");
    }
    answers.level = percent;
  }
  // --resample and --level need --bootstrap on the same line; --bootstrap 0 counts as given.
  for (CLI::Option* needs : {resampleOpt, levelOpt}) {
    if (needs->count() > 0 && !answers.bootstrap) {
      return refuse(needs->get_name() +
                    " goes with --bootstrap N, the replicates that make the bands "
                    "(e.g. --bootstrap 1000 " + needs->get_name() + " " +
                    (needs == resampleOpt ? resample : level) + ").");
    }
  }
  if (seedOpt->count() > 0) {
    std::uint64_t value = 0;
    // Any 64-bit value, 0 included, is accepted as a seed.
    if (!WholeNumber64(seed, value)) {
      return refuse("--seed " + seed +
                    ": expected a whole number from 0 to 18446744073709551615 (e.g. --seed 42).");
    }
    answers.seed = value;
  }
  if (threadsOpt->count() > 0) {
    int n = 0;
    // 0 threads is refused. Leaving --threads out is what gives one thread per core.
    if (!WholeNumber(threads, n) || n < 1 || n > kMostThreads) {
      return refuse("--threads " + threads + ": expected a number of threads from 1 to " +
                    std::to_string(kMostThreads) + " (e.g. --threads 2).");
    }
    answers.threads = n;
  }
  // The arguments after the program name are kept as typed, and only once every check has passed.
  for (int i = 1; i < argc; ++i) answers.arguments.emplace_back(argv[i]);
  // -1 marks acceptance, apart from the statuses returned above.
  return -1;
}
