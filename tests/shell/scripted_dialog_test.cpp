// The options dialog with answers given on the command line.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "set_options_test_support.h"
#include "shell/exit_status.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Builds a date as the command line would give it. text holds the year alone, part is stored as
// the quarter for form 'q' and as the month for 'm' and 'd', and day is stored for every form. For
// example, Date('q', 1991, 2) gives year 1991, quarter 2 and text "1991".
ScriptedDate Date(char form, int year, int part = 0, int day = 0) {
  ScriptedDate d;
  d.form = form;
  d.year = year;
  d.text = std::to_string(year);
  if (form == 'q') d.quarter = part;
  if (form == 'm' || form == 'd') d.month = part;
  d.day = day;
  return d;
}

// Prompt fragments. A case proves that a question was asked, or skipped, by finding one of these
// in the transcript.
const char* const kMenu = "Input d, m, q, a, or o: ";
const char* const kMultiple = "Input multiple: ";
const char* const kFirst = "You may use the earliest date";
const char* const kLast = "You may use the latest date";
const char* const kDimensions = "Number of dimensions to extract";
const char* const kSmoothing = "Smoothing on or off";
const char* const kRoot = "as root name for output file?";

// Each case fills some answers as options and types the rest. It then checks which questions
// appeared, which stayed silent, and the state that results.
TEST(ScriptedDialog, AsksOnlyWhatNoOptionAnswers) {
  struct Case {
    const char* name;
    std::function<void(ScriptedAnswers&)> script;
    const char* answers;
    std::vector<const char*> asked, notAsked;
    std::function<void(const RunState&)> check;
  };
  const Case cases[] = {
      {"everything on the command line",
       [](ScriptedAnswers& a) {
         // A default ScriptedDate as last keeps the data's latest date without a question. The
         // window then runs from 1992 to 2000-12-31, which makes 5 two-year periods.
         a.interval = 'o', a.multiple = 2, a.first = Date('a', 1992), a.last = ScriptedDate{};
         a.npass = 2, a.smoothing = false, a.root = "result";
       },
       "",
       {"2 year aggregation selected"},
       {kMenu, kMultiple, kFirst, kLast, kDimensions, kSmoothing, kRoot},
       [](const RunState& s) {
         EXPECT_EQ(Ymd(s.layout.minDate), "1992-1-1");
         EXPECT_EQ(Ymd(s.layout.maxDate), "2000-12-31");
         EXPECT_EQ(s.layout.nperiods, 5);
         EXPECT_EQ(s.npass, 2);
         EXPECT_FALSE(s.smoothing);
         EXPECT_EQ(s.outRoot, "result");
       }},
      {"the interval and the first date given",
       [](ScriptedAnswers& a) { a.interval = 'q', a.first = Date('q', 1991, 2); },
       "n\n1999\n3\n2\nn\ny\n",
       {"Quarterly aggregation selected", kLast, kDimensions, kSmoothing, kRoot},
       {kMenu, kFirst, "Earliest Date"},
       [](const RunState& s) {
         // Quarter 2 of 1991 starts on 1991-4-1. The typed n, 1999, 3 rejects the latest date and
         // ends the window on 1999-9-30. Then 2 dimensions, n for smoothing off, and y keeps the
         // default root poll.
         EXPECT_EQ(Ymd(s.layout.minDate), "1991-4-1");
         EXPECT_EQ(Ymd(s.layout.maxDate), "1999-9-30");
         EXPECT_EQ(s.npass, 2);
         EXPECT_FALSE(s.smoothing);
         EXPECT_EQ(s.outRoot, "poll");
       }},
      {"the interval asked for a month given",
       [](ScriptedAnswers& a) { a.last = Date('m', 1995, 6), a.smoothing = true; },
       "m\ny\n1\ny\n",
       {kMenu, kFirst, kDimensions, kRoot},
       {kLast, kSmoothing},
       [](const RunState& s) {
         // The typed answers are m, y, 1, y: monthly, the earliest date 1990-1-1 accepted, one
         // dimension, and the default root. The scripted last month, June 1995, ends on the 30th.
         EXPECT_EQ(Ymd(s.layout.minDate), "1990-1-1");
         EXPECT_EQ(Ymd(s.layout.maxDate), "1995-6-30");
         EXPECT_TRUE(s.smoothing);
       }},
  };
  for (const Case& c : cases) {
    // Two readings in different series, on 1990-1-1 and 2000-12-31, set the bounds the dialog
    // offers.
    DialogRun r;
    r.Add("First", 10.0f, 1990, 1, 1);
    r.Add("Last", 20.0f, 2000, 12, 31);
    // Slot 0 of colLabel is left empty, and "topic" is among the named columns.
    r.s.colLabel = {"", "varname", "date", "value", "topic"};
    // The script is filled before Run, so the dialog sees the options from its first question.
    c.script(r.s.script);
    r.Run(c.answers);
    // One reading per series: the dialog ends when aggregation keeps none.
    EXPECT_EQ(r.status, kExitNothingToEstimate) << c.name << "\n" << r.transcript;
    for (const char* prompt : c.asked)
      EXPECT_TRUE(Has(r.transcript, prompt)) << c.name << ": " << prompt;
    for (const char* prompt : c.notAsked)
      EXPECT_FALSE(Has(r.transcript, prompt)) << c.name << ": " << prompt;
    c.check(r.s);
  }
}

// Each case gives options that the input name, the file type or the chosen interval cannot accept.
// It expects the refusal's exit status and message.
TEST(ScriptedDialog, RefusesWhatTheDataOrTheChosenIntervalRuleOut) {
  struct Case {
    const char* name;
    const char* inputName;
    int fileType;
    std::function<void(ScriptedAnswers&)> script;
    const char* answers;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"a quarter given, annual periods chosen", "poll.txt", 0,
       [](ScriptedAnswers& a) {
         a.first = Date('q', 1991, 2);
         // Replacing text makes the refusal echo "1991q2" as the user wrote it.
         a.first->text = "1991q2";
       },
       "a\n", kExitBadOption,
       "\n--from 1991q2 does not fit annual periods: expected a 4 digit year such as 1990"},
      {"both dates given, first after last", "poll.txt", 0,
       [](ScriptedAnswers& a) {
         a.interval = 'a', a.first = Date('a', 1999), a.last = Date('a', 1995);
       },
       "", kExitBadOption,
       "\nThe first date (--from 1999) lies after the last date (--to 1995).\n"},
      // 1 January 1950 to 31 December 2010: 22,280 days.
      {"both dates given, a window of over 20,000 periods", "poll.txt", 0,
       [](ScriptedAnswers& a) {
         // With daily periods each day is one period, so this window goes past the limit of 20000.
         a.interval = 'd', a.first = Date('d', 1950, 1, 1), a.last = Date('d', 2010, 12, 31);
       },
       "", kExitBadOption,
       "\nThe window holds 22280 periods; at most 20000 can be estimated. Choose a longer interval "
       "or a shorter window.\n"},
      {"a root that would replace the input", "poll.log", 0,
       [](ScriptedAnswers& a) {
         // Root POLL gives POLL.log, which counts as the input poll.log despite the difference in
         // case.
         a.interval = 'a', a.first = a.last = ScriptedDate{}, a.npass = 1, a.smoothing = true,
         a.root = "POLL";
       },
       "", kExitBadOption, " would replace the input file; --root POLL is refused.\n"},
      {"a plot that would replace the input", "mood.svg", 0,
       [](ScriptedAnswers& a) { a.root = "mood", a.plot = true; }, "a y y 1 y\n", kExitBadOption,
       "mood.svg would replace the input file; --root mood is refused.\n"},
      {"a selection of a text file", "poll.txt", 0,
       [](ScriptedAnswers& a) { a.condition = "topic=1"; }, "a\n", kExitBadOption,
       "has no columns to select by (--select is refused).\n"},
      // The given selection is taken without the screen or a question; the
      // csv does not exist, so reading it again fails.
      {"a selection of a csv file", "poll.csv", 2,
       [](ScriptedAnswers& a) { a.condition = "topic=1"; }, "a\n", kExitReadAbort,
       "Annual aggregation selected\n\n\nUnable to open "},
  };
  for (const Case& c : cases) {
    // The input name decides which output names clash with it.
    DialogRun r(c.inputName);
    r.s.fileType = c.fileType;
    r.Add("First", 10.0f, 1990, 1, 1);
    r.Add("Last", 20.0f, 2000, 12, 31);
    r.s.colLabel = {"", "varname", "date", "value", "topic"};
    c.script(r.s.script);
    r.Run(c.answers);
    EXPECT_EQ(r.status, c.status) << c.name << "\n" << r.transcript;
    EXPECT_TRUE(Has(r.transcript, c.message)) << c.name << "\n" << r.transcript;
  }
}

TEST(ScriptedDialog, AFirstDateAfterATypedLastAsksOnlyTheTypedOneAgain) {
  DialogRun r;
  r.Add("First", 10.0f, 1990, 1, 1);
  r.Add("Last", 20.0f, 2000, 12, 31);
  // The scripted first date 1995 is later than the typed last date 1993. So only the typed date is
  // asked again (n, then 1998), followed by one dimension, smoothing on and the default root.
  r.s.script.first = Date('a', 1995);
  r.s.script.first->text = "1995";
  r.Run("a\nn\n1993\nn\n1998\n1\ny\ny\n");
  EXPECT_TRUE(Has(r.transcript,
                  "\nThe first date (--from 1995) lies after the last date; please give the last "
                  "date again.\n"))
      << r.transcript;
  // The scripted first date is never offered for acceptance, not even after the clash.
  EXPECT_FALSE(Has(r.transcript, kFirst));
  EXPECT_EQ(Ymd(r.s.layout.minDate), "1995-1-1");
  EXPECT_EQ(Ymd(r.s.layout.maxDate), "1998-12-31");
}

TEST(ScriptedDialog, CsvInputIsOfferedTheSelectionAndAnotherRoot) {
  DialogRun r("poll.csv");
  // File type 2 with a .csv name. The answers are: annual, n to decline the selection, both dates
  // accepted, one dimension, smoothing on, and y for the offered root.
  r.s.fileType = 2;
  r.Add("First", 10.0f, 1990, 1, 1);
  r.Add("Last", 20.0f, 2000, 12, 31);
  r.Run("a n y y 1 y y");
  EXPECT_TRUE(Has(r.transcript, "Select input records by topic codes? (y/n): ")) << r.transcript;
  // The plain root poll would produce poll.csv, which is the input, so a different root is
  // offered.
  EXPECT_TRUE(Has(r.transcript, "\nUse poll-mood as root name for output file?")) << r.transcript;
  EXPECT_EQ(r.s.outFileCsv, (r.dir / "poll-mood.csv").string());
}

}  // namespace
