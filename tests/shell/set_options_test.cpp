/*
 * Drives the interactive options dialog through DialogRun with typed answers, then checks the
 * transcript, the exit status and the run state it leaves. The tests pin down the exact wording of
 * the prompts for each date form. They also cover how the window's periods are laid out, the rates
 * set for each interval, and re-asking until an answer has the right form. Further tests cover the
 * status when input runs out, the record selection for Stata files, and naming output files beside
 * the input without ever replacing it. Most runs use two one-reading series, so the dialog
 * completes and then stops with kExitNothingToEstimate before any output is written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "set_options_test_support.h"
#include "shell/exit_status.h"
#include "shell/output_names.h"

namespace {

const std::string kMenu =
    "\nChoose aggregation interval\n\tDaily (d)\n\tMonthly (m)\n\tQuarterly (q)\n\tAnnual (a)\n"
    "\tMultiple Years (o)\nInput d, m, q, a, or o: ";
const std::string kAcceptFirst =
    "\n\nYou may use the earliest date or enter a newer one. Enter y to accept date: ";
const std::string kAcceptLast =
    "\n\nYou may use the latest date or enter an older one. Enter y to accept date: ";
const std::string kTail =
    "\n\nNumber of dimensions to extract. (Default = 1). Enter 1 or 2. "
    "\n\nSmoothing on or off (Default=on). Enter y/n for smoothing on : "
    "\nUse poll as root name for output file? Enter y to accept or another name to change.\n"
    "\nAggregate Completed";

// Counts occurrences of part in text. The search resumes one character after each match, so
// overlapping matches are counted too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Two series of one reading each: the dialog runs to the end and aggregation
// keeps nothing, so the run stops before the estimation.
void OneReadingEach(DialogRun& r, int y0, int m0, int d0, int y1, int m1, int d1) {
  r.Add("First", 10.0f, y0, m0, d0);
  r.Add("Last", 20.0f, y1, m1, d1);
}

// Only the start of the transcript is compared, up to the length of the expected text, so messages
// printed after the dialog do not matter.
TEST(SetOptions, WritesTheDialogExactlyForEachFormOfDate) {
  struct Case {
    const char* name;
    int from[3], to[3];
    const char* answers;
    std::string transcript;
  };
  const Case cases[] = {
      {"daily dates accepted", {2000, 1, 1}, {2000, 3, 1}, "d\ny\ny\n1\ny\ny\n",
       kMenu + "Daily aggregation selected\n\nEarliest Date from input file:\nYear: 2000\nMonth: 1\nDay: 1" +
           kAcceptFirst + "\n\nLatest date from input file:\nYear: 2000\nMonth: 3\nDay: 1\n" +
           kAcceptLast + kTail},
      {"multiple years echo the multiple", {1990, 6, 1}, {2000, 6, 1}, "o\n3\ny\ny\n1\ny\ny\n",
       kMenu + "Input multiple: 3 year aggregation selected\n\nEarliest Date from input file:\nYear: 1990" +
           kAcceptFirst + "\n\nLatest date from input file:\nYear: 2000" + kAcceptLast + kTail},
      {"quarters typed", {1990, 2, 10}, {2000, 11, 20}, "q\nn\n1991\n2\nN\n1999\n3\n2\nn\ny\n",
       kMenu + "Quarterly aggregation selected\n\nEarliest Date from input file:\nYear: 1990\nQuarter: 1" +
           kAcceptFirst + "\nEnter 4 digit year: \nEnter 1 digit quarter: " +
           "\n\nLatest date from input file:\nYear: 2000\nQuarter: 4" + kAcceptLast +
           "\nEnter 4 digit year: \nEnter 1 digit quarter: " + kTail},
      {"months typed", {1990, 2, 10}, {2000, 11, 20}, "M\nx\n1991\n02\nN\n1999\n3\n1\ny\ny\n",
       kMenu + "Monthly aggregation selected\n\nEarliest Date from input file:\nYear: 1990\nMonth: 2" +
           kAcceptFirst + "\nEnter 4 digit year: \nEnter 2 digit month: " +
           "\n\nLatest date from input file:\nYear: 2000\nMonth: 11" + kAcceptLast +
           "\nEnter 4 digit year: \nEnter 2 digit month: " + kTail},
  };
  for (const Case& c : cases) {
    DialogRun r;
    OneReadingEach(r, c.from[0], c.from[1], c.from[2], c.to[0], c.to[1], c.to[2]);
    r.Run(c.answers);
    EXPECT_EQ(r.status, kExitNothingToEstimate) << c.name;
    EXPECT_EQ(r.transcript.substr(0, c.transcript.size()), c.transcript) << c.name;
  }
}

// Each case checks the period count, the first and last month or quarter, the window's dates,
// chosen period slots, and how many records fall inside the window.
TEST(SetOptions, LaysOutThePeriodsAndTheWindow) {
  struct Slot {
    int j, period, morq;
  };
  struct Case {
    const char* name;
    int from[3], to[3];
    const char* answers;
    int nperiods, minper, maxper;
    const char* first;
    const char* last;
    std::vector<Slot> slots;
    // An all-zero leap means no third reading is added; the check on leap[0] relies on that.
    int leap[3];  // a third reading, on 29 February, where set
    int N;
  };
  const Case cases[] = {
      {"quarterly", {1990, 2, 10}, {2000, 11, 20}, "q y y 1 y y", 44, 1, 4, "1990-1-1", "2000-12-31",
       {{1, 1990, 1}, {44, 2000, 4}}, {}, 2},
      {"monthly across a year end", {1990, 3, 15}, {1991, 2, 10}, "m y y 1 y y", 12, 3, 2, "1990-3-1",
       "1991-2-28", {{1, 1990, 3}, {2, 1990, 4}, {10, 1990, 12}, {11, 1991, 1}, {12, 1991, 2}}, {}, 2},
      {"monthly to April", {1990, 3, 15}, {1991, 4, 30}, "m y y 1 y y", 14, 3, 4, "1990-3-1", "1991-4-30",
       {}, {}, 2},
      {"monthly to December", {1990, 3, 15}, {1991, 12, 31}, "m y y 1 y y", 22, 3, 12, "1990-3-1",
       "1991-12-31", {}, {}, 2},
      {"monthly to February of a leap year", {1999, 3, 15}, {2000, 2, 29}, "m y y 1 y y", 12, 3, 2,
       "1999-3-1", "2000-2-29", {}, {}, 2},
      {"monthly, February of a leap year typed", {1999, 3, 15}, {2000, 5, 2}, "m y n 2000 2 1 y y", 12, 3,
       2, "1999-3-1", "2000-2-29", {}, {2000, 2, 29}, 2},
      {"quarterly to the second quarter", {1999, 3, 15}, {2000, 5, 2}, "q y y 1 y y", 6, 1, 2, "1999-1-1",
       "2000-6-30", {{1, 1999, 1}, {6, 2000, 2}}, {}, 2},
      {"annual", {1990, 6, 1}, {2000, 2, 1}, "a y y 1 y y", 11, 0, 0, "1990-1-1", "2000-12-31",
       {{1, 1990, 0}, {5, 1994, 0}, {11, 2000, 0}}, {}, 2},
      {"three years", {1990, 6, 1}, {2000, 2, 1}, "o 3 y y 1 y y", 4, 0, 0, "1990-1-1", "2000-12-31",
       {{1, 1990, 0}, {2, 1993, 0}, {3, 1996, 0}, {4, 1999, 0}}, {}, 2},
      {"daily", {2000, 1, 1}, {2000, 3, 1}, "d y y 1 y y", 61, 0, 0, "2000-1-1", "2000-3-1", {}, {}, 2},
  };
  for (const Case& c : cases) {
    DialogRun r;
    OneReadingEach(r, c.from[0], c.from[1], c.from[2], c.to[0], c.to[1], c.to[2]);
    if (c.leap[0] != 0) r.Add("Leap", 30.0f, c.leap[0], c.leap[1], c.leap[2]);
    r.Run(c.answers);
    EXPECT_EQ(r.s.layout.nperiods, c.nperiods) << c.name;
    // Annual and multi-year periods have no first and last month; daily
    // runs show what the dialog found in the months of the window's ends:
    // nothing, after a text file.
    EXPECT_EQ(r.s.layout.minper, c.minper) << c.name;
    EXPECT_EQ(r.s.layout.maxper, c.maxper) << c.name;
    EXPECT_EQ(Ymd(r.s.layout.minDate), c.first) << c.name;
    EXPECT_EQ(Ymd(r.s.layout.maxDate), c.last) << c.name;
    for (const Slot& slot : c.slots) {
      EXPECT_EQ(r.s.layout.period[slot.j], slot.period) << c.name << " period " << slot.j;
      EXPECT_EQ(r.s.layout.MorQ[slot.j], slot.morq) << c.name << " period " << slot.j;
    }
    // The records that the window takes in, the leap day's too.
    int inside = 0;
    // Records are indexed from 1 through nRec.
    for (std::int64_t i = 1; i <= r.s.nRec; ++i) {
      const inData& rec = r.s.inRecord[static_cast<std::size_t>(i)];
      const std::int64_t day = MDY2serial(rec.year, rec.month, rec.day);
      if (day >= r.s.layout.minDate && day <= r.s.layout.maxDate) ++inside;
    }
    EXPECT_EQ(inside, c.N) << c.name;
  }
}

// Months is the length of one period in months. Every interval but daily has arinv equal to 12
// divided by Months, for example 12/36 = 1/3 for three-year periods. Daily has both values at 0.
TEST(SetOptions, SetsTheRatesOfEachInterval) {
  struct Case {
    const char* answers;
    int Months;
    float arinv;
  };
  const Case cases[] = {
      {"d y y 1 y y", 0, 0.0f},      {"m y y 1 y y", 1, 12.0f}, {"q y y 1 y y", 3, 4.0f},
      {"a y y 1 y y", 12, 1.0f},     {"o 3 y y 1 y y", 36, 1.0f / 3.0f},
  };
  for (const Case& c : cases) {
    DialogRun r;
    OneReadingEach(r, 1990, 1, 1, 1991, 1, 1);
    r.Run(c.answers);
    EXPECT_EQ(r.s.layout.Months, c.Months) << c.answers;
    EXPECT_EQ(r.s.layout.arinv, c.arinv) << c.answers;
  }
}

// times is the number of wrong answers before the right one, since each wrong answer prints the
// message once.
TEST(SetOptions, AsksAgainUntilTheAnswerHasTheAskedForm) {
  struct Case {
    const char* name;
    const char* answers;
    const char* message;
    std::size_t times;
  };
  const Case cases[] = {
      {"interval letter", "x\nb\nA\ny y 1 y y", "\nPlease enter one of the letters d, m, q, a or o.\n", 2},
      {"multiple", "o\n0\nthree\n-2\n2147483647\n2\ny y 1 y y", "\nPlease enter a whole number of years, 1 to 9999.\n", 4},
      {"year", "a\nn\n99\n19950\n1995\ny 1 y y", "\nPlease enter a 4 digit year.\n", 2},
      {"quarter", "q\nn\n1995\n5\n0\n2\ny 1 y y", "\nPlease enter a quarter from 1 to 4.\n", 2},
      {"month", "m\ny\nn\n2000\n13\n1\n1 y y", "\nPlease enter a month from 1 to 12.\n", 1},
      {"day of a short February", "d\nn\n1991\n2\n29\n28\ny 1 y y", "\nPlease enter a day from 1 to 28.\n", 1},
      {"day of a leap February", "d\nn\n1992\n2\n30\n29\ny 1 y y", "\nPlease enter a day from 1 to 29.\n", 1},
      {"day of April", "d\nn\n1992\n4\n31\n1.5\n30\ny 1 y y", "\nPlease enter a day from 1 to 30.\n", 2},
      {"dimensions", "a y y 0 3 two 2 y y", "\nPlease enter 1 or 2.\n", 3},
      {"first date after the last", "a\nn\n2005\ny\ny\ny\n1\ny\ny\n",
       "\nThe first date lies after the last date; please give both dates again.\n", 1},
  };
  for (const Case& c : cases) {
    DialogRun r;
    OneReadingEach(r, 1990, 1, 1, 2000, 12, 31);
    r.Run(c.answers);
    EXPECT_EQ(r.status, kExitNothingToEstimate) << c.name << "\n" << r.transcript;
    EXPECT_EQ(Count(r.transcript, c.message), c.times) << c.name << "\n" << r.transcript;
  }
}

TEST(SetOptions, KeepsTheAnswersThatFollowAWrongOne) {
  DialogRun r;
  OneReadingEach(r, 1990, 1, 1, 2000, 12, 31);
  // The answers are: multiple 0 refused and then 2, first date 1992, last date 1999, dimensions 3
  // refused and then 2, smoothing off, and root "result". Eight years in two-year periods make 4.
  r.Run("o\n0\n2\nn\n1992\nn\n1999\n3\n2\nn\nresult\n");
  EXPECT_EQ(r.s.aggInterval, 'o');
  EXPECT_EQ(r.s.multiple, 2);
  EXPECT_EQ(Ymd(r.s.layout.minDate), "1992-1-1");
  EXPECT_EQ(Ymd(r.s.layout.maxDate), "1999-12-31");
  EXPECT_EQ(r.s.layout.nperiods, 4);
  EXPECT_EQ(r.s.npass, 2);
  EXPECT_FALSE(r.s.smoothing);
  EXPECT_EQ(r.s.outRoot, "result");
  // A first date after the last asks both again, from the data's dates.
  DialogRun again;
  OneReadingEach(again, 1990, 1, 1, 2000, 12, 31);
  again.Run("a\nn\n2005\ny\nn\n1995\ny\n1\ny\ny\n");
  // The earliest date is shown a second time from the data (1990), not from the rejected 2005.
  EXPECT_EQ(Count(again.transcript, "Earliest Date from input file:\nYear: 1990"), 2);
  EXPECT_EQ(Ymd(again.s.layout.minDate), "1995-1-1");
  EXPECT_EQ(Ymd(again.s.layout.maxDate), "2000-12-31");
  // A daily window over a thousand years is refused and asked again.
  DialogRun wide;
  OneReadingEach(wide, 1990, 1, 1, 2000, 12, 31);
  // The first date 1000-1-1 is refused with the daily window message. The data's dates are then
  // accepted.
  wide.Run("d\nn\n1000\n1\n1\ny\ny\ny\n1\ny\ny\n");
  EXPECT_EQ(Count(wide.transcript, " periods; at most 20000 can be estimated. Please give a shorter window.\n"), 1)
      << wide.transcript;
  EXPECT_EQ(Ymd(wide.s.layout.minDate), "1990-1-1");
  // The retried window 1990-1-1 to 2000-12-31 holds 11 × 365 days plus the leap days of 1992, 1996
  // and 2000, which is 4018.
  EXPECT_EQ(wide.s.layout.nperiods, 4018);
}

TEST(SetOptions, EndsWithItsOwnStatusWhenInputEndsAtAnyQuestion) {
  // Each cut stops the input right before a different question, including after refused answers
  // such as "z" for the multiple and 3 for the dimensions.
  const char* cuts[] = {
      "",           "x\n",          "o\n",           "o\nz\n",          "a\n",
      "a\nn\n",     "q\nn\n1990\n", "d\nn\n1990\n1\n", "a\ny\n",        "a\ny\nn\n2000\n",
      "a\ny\ny\n",  "a\ny\ny\n3\n", "a\ny\ny\n1\n",    "a\ny\ny\n1\ny\n",
  };
  for (const char* answers : cuts) {
    DialogRun r;
    OneReadingEach(r, 1990, 1, 1, 2000, 12, 31);
    r.Run(answers);
    EXPECT_EQ(r.status, kExitInputEnded) << answers;
    const std::string message = "\nInput ended while waiting for an answer.\n";
    ASSERT_GE(r.transcript.size(), message.size());
    EXPECT_EQ(r.transcript.substr(r.transcript.size() - message.size()), message) << answers;
  }
  // A text-type run named poll.csv: the root y clashes with the input, and the input ends at the
  // question asking for another root.
  DialogRun clash("poll.csv");
  OneReadingEach(clash, 1990, 1, 1, 2000, 12, 31);
  clash.Run("a y y 1 y y");
  EXPECT_EQ(clash.status, kExitInputEnded);
}

TEST(SetOptions, OffersTheCaseSelectionForStataInputOnly) {
  DialogRun text;
  OneReadingEach(text, 1990, 1, 1, 2000, 12, 31);
  // With the default file type the selection question is never printed.
  text.Run("a y y 1 y y");
  EXPECT_EQ(Count(text.transcript, "Select input records"), 0u);

  DialogRun stata("poll.dta");
  stata.s.fileType = 1;
  OneReadingEach(stata, 1990, 1, 1, 2000, 12, 31);
  stata.Run("a n y y 1 y y");
  // The selection question comes between the interval echo and the earliest date. Declining it
  // leaves qcall false and keeps both records.
  EXPECT_EQ(Count(stata.transcript,
                  "Annual aggregation selected\n\n\n\nSelect input records by topic codes? (y/n): "
                  "Earliest Date"),
            1u);
  EXPECT_FALSE(stata.s.qcall);
  EXPECT_EQ(stata.s.nRec, 2);

  // A selection given up (no condition) counts every record after all.
  DialogRun none("poll.dta");
  none.s.fileType = 1;
  OneReadingEach(none, 1990, 1, 1, 2000, 12, 31);
  // After y for the selection, an empty line as the condition gives the selection up.
  none.Run("a\ny\n\ny\ny\n1\ny\ny\n");
  EXPECT_EQ(none.status, kExitNothingToEstimate) << none.transcript;
  EXPECT_FALSE(none.s.qcall);
  EXPECT_EQ(none.s.nRec, 2);

  // A selection that keeps nothing ends the run with the selection's status.
  DialogRun nothing("topics.dta");
  // A real Stata file is copied in, because this selection reads the records from disk.
  std::filesystem::copy_file(ZLEVO_TEST_DATA "/selection/topics.dta", nothing.s.inFileName);
  nothing.s.fileType = 1;
  nothing.s.colLabel = {"", "varname", "date", "value", "n", "topic", "subtopic"};
  OneReadingEach(nothing, 1990, 1, 1, 2000, 12, 31);
  nothing.Run("a\ny\ntopic=99\ny\ny\n1\ny\ny\n");
  EXPECT_EQ(nothing.status, kExitNoCasesSelected);
  EXPECT_EQ(Count(nothing.transcript, "No cases remaining after selection"), 1u);
  // The run stops at the selection, before any date is offered.
  EXPECT_EQ(Count(nothing.transcript, "Earliest Date"), 0u);

  // A file that is gone by the time the selection reads it again is a read
  // failure, said with the file's name and the reason.
  DialogRun gone("missing.dta");
  gone.s.fileType = 1;
  gone.s.colLabel = {"", "topic"};
  OneReadingEach(gone, 1990, 1, 1, 2000, 12, 31);
  // No file exists under missing.dta, so rereading it for the selection fails.
  gone.Run("a\ny\ntopic=1\ny\ny\n1\ny\ny\n");
  EXPECT_EQ(gone.status, kExitReadAbort);
  EXPECT_EQ(Count(gone.transcript, "\nUnable to open " + gone.s.inFileName +
                                       ": No such file or directory\n\nZlevo64 file read abort\n"),
            1u)
      << gone.transcript;
  EXPECT_EQ(Count(gone.transcript, "No cases remaining"), 0u);
}

TEST(OutputNames, SplitsTheInputNameIntoFolderAndRoot) {
  struct Case {
    const char* input;
    const char* folder;
    const char* root;
  };
  // The folder keeps the trailing slash, and the root drops only the last extension. A dot inside
  // a folder name is ignored, and a name made only of an extension leaves an empty root.
  const Case cases[] = {
      {"/users/me/data/poll.txt", "/users/me/data/", "poll"},
      {"poll.txt", "", "poll"},
      {"/users/me/wave1.5/data", "/users/me/wave1.5/", "data"},
      {"/d/poll.2020.txt", "/d/", "poll.2020"},
      {"/d/.hidden", "/d/", ""},
  };
  for (const Case& c : cases) {
    const InputNameParts parts = SplitInputName(c.input);
    EXPECT_EQ(parts.folder, c.folder) << c.input;
    EXPECT_EQ(parts.root, c.root) << c.input;
  }
}

TEST(SetOptions, NamesTheOutputBesideTheInput) {
  struct Case {
    const char* rootAnswer;
    const char* log;
    const char* csv;
  };
  // Only the exact answer "y" accepts the offered root, so "Y" and "yes" are taken as root names.
  const Case cases[] = {{"y", "poll.log", "poll.csv"}, {"Y", "Y.log", "Y.csv"}, {"yes", "yes.log", "yes.csv"}};
  for (const Case& c : cases) {
    DialogRun r;
    OneReadingEach(r, 1990, 1, 1, 2000, 12, 31);
    r.Run(std::string("a y y 1 y ") + c.rootAnswer);
    EXPECT_EQ(r.s.outFileLog, (r.dir / c.log).string());
    EXPECT_EQ(r.s.outFileCsv, (r.dir / c.csv).string());
  }
}

TEST(SetOptions, NeverNamesAnOutputFileAfterTheInput) {
  struct Case {
    const char* input;
    const char* answers;
    const char* clash;
    const char* root;
  };
  const Case cases[] = {
      {"poll.csv", "a y y 1 y y result", "poll.csv", "result"},
      {"poll.log", "a y y 1 y y result", "poll.log", "result"},
      {"poll.log", "a y y 1 y POLL POLL result", "POLL.log", "result"},
  };
  for (const Case& c : cases) {
    DialogRun r(c.input);
    OneReadingEach(r, 1990, 1, 1, 2000, 12, 31);
    r.Run(c.answers);
    const std::string said = "\nThe output file " + (r.dir / c.clash).string() +
                             " would replace the input file; please choose another root name.\n"
                             "Enter another root name: ";
    // At least one refusal; the third case refuses twice.
    EXPECT_GE(Count(r.transcript, said), 1u) << r.transcript;
    EXPECT_EQ(r.s.outRoot, c.root);
    EXPECT_EQ(r.s.outFileLog, (r.dir / (std::string(c.root) + ".log")).string());
  }
}

TEST(OutputNames, TellsWhenAnOutputWouldReplaceTheInput) {
  DialogRun r;
  { std::ofstream(r.dir / "poll.log") << "x"; }
  // Only poll.log exists on disk; each case compares an output path against it.
  const std::string in = (r.dir / "poll.log").string();
  const std::pair<std::string, bool> cases[] = {
      {in, true},
      {(r.dir / "POLL.LOG").string(), true},
      {(r.dir / "." / "poll.log").string(), true},
      {(r.dir / "poll.csv").string(), false},
      {(r.dir / "poll.log2").string(), false},
  };
  for (const auto& [out, replaces] : cases) EXPECT_EQ(WouldReplace(out, in), replaces) << out;
}

TEST(SetOptions, StopsBeforeCreatingOutputWhenNothingCanBeEstimated) {
  struct Case {
    const char* name;
    const char* answers;
    const char* message;
  };
  const Case cases[] = {
      {"window without a record", "a n 1995 n 1996 1 y y",
       "\nAggregate Completed\nNo record lies inside the date window; there is nothing to estimate.\n"},
      {"no series survives", "a y y 1 y y",
       "\nAggregate Completed\nNo series in the date window has readings in two or more periods that "
       "differ; there is nothing to estimate.\n"},
  };
  for (const Case& c : cases) {
    DialogRun r;
    OneReadingEach(r, 1990, 1, 1, 2000, 12, 31);
    r.Run(c.answers);
    EXPECT_EQ(r.status, kExitNothingToEstimate) << c.name;
    EXPECT_EQ(Count(r.transcript, c.message), 1u) << c.name << "\n" << r.transcript;
    // Neither output file may exist after the stop, so the stop comes before they are created.
    EXPECT_FALSE(std::filesystem::exists(r.s.outFileLog)) << c.name;
    EXPECT_FALSE(std::filesystem::exists(r.s.outFileCsv)) << c.name;
  }
}

}  // namespace
