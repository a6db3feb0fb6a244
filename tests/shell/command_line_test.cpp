/*
 * Checks ParseCommandLine, which reads the program's arguments into a ScriptedAnswers and returns
 * a status, writing help or version text to one stream and refusals to the other. Parse builds an
 * argv with the program name in front and keeps the status, the answers and both streams' text. A
 * status of -1 means every argument was taken and nothing was written. kExitOk follows --help and
 * --version. kExitBadOption follows any refused value; its message must name the fault and point
 * to --help, and the first stream must stay empty.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "shell/exit_status.h"

namespace {

// One call's results, kept after the call's streams are gone so a test can look at them in any
// order.
struct Parsed {
  int status = 0;
  ScriptedAnswers answers;
  std::string out, err;
};

// The program name goes first because ParseCommandLine takes argc and argv as main receives them,
// and with the program name alone no input file is set; the strings are literals, so the pointers
// stay valid for the call.
Parsed Parse(std::initializer_list<const char*> args) {
  std::vector<const char*> argv{"zlevo64"};
  argv.insert(argv.end(), args.begin(), args.end());
  Parsed p;
  std::ostringstream out, err;
  p.status = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p.answers, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

// An empty command line is no error: the status is -1, nothing is written, and no answer or flag
// is set.
TEST(CommandLine, NoArgumentsAnswerNothing) {
  const Parsed p = Parse({});
  EXPECT_EQ(p.status, -1);
  const ScriptedAnswers& a = p.answers;
  EXPECT_FALSE(a.input || a.interval || a.multiple || a.condition || a.first || a.last || a.npass ||
               a.smoothing || a.root);
  EXPECT_FALSE(a.quiet || a.plot || a.overwrite);
  EXPECT_EQ(p.out + p.err, "");
}

TEST(CommandLine, TakesEveryAnswer) {
  // Short and long forms mix freely: -a sets the interval, -s the condition, -n the dimensions
  // (kept as npass) and -o the root. The interval may be spelled out in any case, so Quarterly
  // gives 'q'.
  const Parsed p = Parse({"Data/Poll.dta", "-a", "Quarterly", "-s", "topic=1 and subtopic<3",
                          "--from", "1990Q2", "--to", "latest", "-n", "2", "--smoothing", "off",
                          "-o", "result", "--quiet", "--plot", "--overwrite"});
  ASSERT_EQ(p.status, -1) << p.err;
  const ScriptedAnswers& a = p.answers;
  EXPECT_EQ(*a.input, "Data/Poll.dta");
  EXPECT_EQ(*a.interval, 'q');
  EXPECT_EQ(*a.condition, "topic=1 and subtopic<3");
  // 1990Q2 is read as a quarter date: form 'q', year 1990, quarter 2, with the q taken in either
  // case.
  EXPECT_EQ(a.first->form, 'q');
  EXPECT_EQ(a.first->year, 1990);
  EXPECT_EQ(a.first->quarter, 2);
  EXPECT_EQ(a.last->form, 0);  // the data's own last date
  EXPECT_EQ(*a.npass, 2);
  // --smoothing off gives an answer that is present and holds false, not an absent one.
  EXPECT_FALSE(*a.smoothing);
  EXPECT_EQ(*a.root, "result");
  EXPECT_TRUE(a.quiet && a.plot && a.overwrite);

  // --multiple alone chooses periods of several years; each date form.
  const Parsed years = Parse({"--input", "x.txt", "--multiple", "5", "-f", "1990", "-t", "2004"});
  // --multiple with no --interval chooses interval 'o' itself, and a bare four digit year is taken
  // at each end.
  ASSERT_EQ(years.status, -1) << years.err;
  EXPECT_EQ(*years.answers.interval, 'o');
  EXPECT_EQ(*years.answers.multiple, 5);
  EXPECT_EQ(years.answers.last->year, 2004);
  // A leap day is accepted in a leap year, and month and day may have one digit: 2000-3-1 is 1
  // March. The table below refuses 1991-02-29.
  const Parsed days = Parse({"-a", "d", "-f", "2000-02-29", "-t", "2000-3-1"});
  ASSERT_EQ(days.status, -1) << days.err;
  EXPECT_EQ(days.answers.first->day, 29);
  EXPECT_EQ(days.answers.last->month, 3);
  // A date given without the interval waits for the dialog's choice.
  const Parsed month = Parse({"-f", "1990-03"});
  // Without -a the form of the date comes from its shape: yyyy-mm gives 'm'.
  ASSERT_EQ(month.status, -1) << month.err;
  EXPECT_EQ(month.answers.first->form, 'm');
  // An empty condition answers the selection question with no.
  EXPECT_EQ(*Parse({"--select", ""}).answers.condition, "");
}

TEST(CommandLine, TakesTheBootstrapsOptions) {
  // The upper bounds are taken: a seed of 2^64-1, the largest unsigned 64 bit number, and a level
  // of 99.9. The resample word may be capitalized.
  const Parsed p = Parse({"--bootstrap", "1000", "--resample", "Readings", "--level", "99.9",
                          "--seed", "18446744073709551615", "--threads", "3"});
  ASSERT_EQ(p.status, -1) << p.err;
  EXPECT_EQ(*p.answers.bootstrap, 1000);
  EXPECT_EQ(*p.answers.resample, zlevo::Resample::kReadings);
  EXPECT_EQ(*p.answers.level, 99.9);
  EXPECT_EQ(*p.answers.seed, 18446744073709551615ull);
  EXPECT_EQ(*p.answers.threads, 3);
  // 0 replicates is no bootstrap, and takes its options all the same.
  const Parsed off = Parse({"--bootstrap", "0", "--level", "50", "--resample", "series"});
  // --level and --resample are refused without --bootstrap, but --bootstrap 0 is enough for them
  // to be taken.
  ASSERT_EQ(off.status, -1) << off.err;
  EXPECT_EQ(*off.answers.bootstrap, 0);
  EXPECT_EQ(*off.answers.level, 50.0);
  EXPECT_EQ(*off.answers.resample, zlevo::Resample::kSeries);
  // Seed and threads serve more than the bootstrap.
  const Parsed alone = Parse({"--seed", "0", "--threads", "1024"});
  // The seed takes its lowest value, 0, and threads their highest, 1024, with no bootstrap option
  // given.
  ASSERT_EQ(alone.status, -1) << alone.err;
  EXPECT_EQ(*alone.answers.seed, 0u);
  EXPECT_FALSE(alone.answers.bootstrap || alone.answers.level || alone.answers.resample);
  EXPECT_FALSE(Parse({}).answers.seed || Parse({}).answers.threads);
}

// Each row is one refused command line. Its expected text is searched for as a part of the error
// text, so a row may give only the start or a fragment of the message.
TEST(CommandLine, RefusesABadValueAtOnceSayingWhatIsExpected) {
  struct Case {
    std::vector<const char*> args;
    const char* expected;
  };
  // Ranges follow from pairs of rows. --bootstrap takes 0 or 2 to 1000000, so 1, -5 and 1000001
  // fail. --level takes a plain decimal from 50 to 99.9, so 49.9, 99.95, 100, 95% and 1e2 fail. A
  // date must suit the interval, so 1990 fails for quarters.
  const Case cases[] = {
      {{"--interval", "x"}, "--interval x: expected d, m, q, a or o"},
      {{"--multiple", "0"}, "--multiple 0: expected a whole number of years, 1 to 9999"},
      {{"--multiple", "2.5"}, "--multiple 2.5: expected a whole number of years"},
      {{"-a", "m", "--multiple", "3"}, "--multiple goes with --interval o"},
      {{"-a", "q", "--from", "1990"},
       "--from 1990: expected a quarter such as 1990q2, or earliest"},
      {{"-a", "q", "--from", "1990q5"}, "--from 1990q5: expected a quarter"},
      {{"-a", "a", "--to", "2000-03"},
       "--to 2000-03: expected a 4 digit year such as 2000, or latest"},
      {{"-a", "m", "--from", "1990-13"}, "--from 1990-13: expected a month such as 1990-03"},
      {{"-a", "d", "--from", "1991-02-29"}, "--from 1991-02-29: expected a day such as 1990-03-15"},
      {{"--to", "earliest"}, "--to earliest: expected"},
      {{"--from", "90"}, "--from 90: expected 1990, 1990q2, 1990-03 or 1990-03-15"},
      {{"--from", "2000", "--to", "1990"}, "--from 2000 lies after --to 1990"},
      {{"--from", "1990q1", "--to", "1995"}, "are in different terms"},
      {{"-n", "3"}, "--dimensions 3: expected 1 or 2"},
      {{"--smoothing", "maybe"}, "--smoothing maybe: expected on or off"},
      {{"--bootstrap", "1"}, "--bootstrap 1: expected 0 (no bands) or a number of replicates from 2"},
      {{"--bootstrap", "1000001"}, "--bootstrap 1000001: expected 0 (no bands) or a number"},
      {{"--bootstrap", "-5"}, "--bootstrap -5: expected 0 (no bands)"},
      {{"--bootstrap", "9", "--resample", "cases"}, "--resample cases: expected series or readings"},
      {{"--bootstrap", "9", "--level", "49.9"}, "--level 49.9: expected the percent of replicates "
                                                "inside the band, 50 to 99.9"},
      {{"--bootstrap", "9", "--level", "99.95"}, "--level 99.95: expected the percent"},
      {{"--bootstrap", "9", "--level", "100"}, "--level 100: expected the percent"},
      {{"--bootstrap", "9", "--level", "95%"}, "--level 95%: expected the percent"},
      {{"--bootstrap", "9", "--level", "1e2"}, "--level 1e2: expected the percent"},
      {{"--level", "90"}, "--level goes with --bootstrap N"},
      {{"--resample", "readings"}, "--resample goes with --bootstrap N"},
      {{"--seed", "-1"}, "--seed -1: expected a whole number from 0 to 18446744073709551615"},
      {{"--seed", "18446744073709551616"}, "--seed 18446744073709551616: expected a whole number"},
      {{"--threads", "0"}, "--threads 0: expected a number of threads from 1 to 1024"},
      {{"--root", ""}, "--root: expected a name"},
      {{"--root", "../elsewhere/x"},
       "The root name ../elsewhere/x holds a path separator (/); the output files always go "
       "beside the input file; --root is refused"},
      {{"--root", "x\ny"}, "The root name holds a control character (0x0A)"},
      {{"--root", "tab\there"}, "The root name holds a control character (0x09)"},
      {{"--root", "x\x7f"}, "The root name holds a control character (0x7F)"},
      {{"--root", ".."}, "The root name .. is no file name"},
      {{"--select", "topic>-1"}, "--select topic>-1: condition not found"},
      {{"--select", "&topic=1"}, "need a comparison on each side"},
      {{"poll.txt", "--select", "topic=1"}, "needs a Stata (.dta) or csv (.csv) input file"},
      {{"a.txt", "--input", "b.txt"}, "the input file is named twice"},
      {{"--interval"}, "--interval"},
      {{"--no-such-option"}, "--no-such-option"},
  };
  for (const Case& c : cases) {
    std::vector<const char*> argv{"zlevo64"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ScriptedAnswers answers;
    std::ostringstream out, err;
    const int status =
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), answers, out, err);
    // A refusal gives the bad-option status and a hint to run --help, and leaves the output stream
    // empty.
    EXPECT_EQ(status, kExitBadOption) << c.expected;
    EXPECT_NE(err.str().find(c.expected), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("Run zlevo64 --help"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << c.expected;
  }
}

// Help must show an example for every option. --version prints the program name and the
// ZLEVO_VERSION these tests are built with. Both end with kExitOk.
TEST(CommandLine, HelpShowsEveryOptionWithAnExampleAndVersionTellsTheVersion) {
  const Parsed help = Parse({"--help"});
  EXPECT_EQ(help.status, kExitOk);
  for (const char* example :
       {"e.g. examples/poll.txt", "e.g. --input survey.csv", "e.g. --interval q",
        "e.g. --multiple 5", "e.g. --select 'topic=1 and subtopic<3'", "e.g. --from 1990q2",
        "e.g. --to 2000q4", "e.g. --dimensions 2", "e.g. --smoothing off",
        "e.g. --root mood-annual", "e.g. --quiet", "e.g. --plot", "e.g. --overwrite",
        "e.g. --bootstrap 1000", "e.g. --resample readings", "e.g. --level 90", "e.g. --seed 42",
        "e.g. --threads 2", "e.g. --version",
        "e.g. --help"}) {
    EXPECT_NE(help.out.find(example), std::string::npos) << example;
  }
  const Parsed version = Parse({"--version"});
  EXPECT_EQ(version.status, kExitOk);
  EXPECT_EQ(version.out, std::string("zlevo64 ") + ZLEVO_VERSION + "\n");
}

}  // namespace
