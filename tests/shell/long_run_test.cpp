// What a long estimation says before it starts and while each iteration
// runs.
#include "shell/long_run.h"

#include <gtest/gtest.h>

#include <sstream>

#include "shell/terminal_line.h"

namespace {

TEST(LongRun, NoticeGivesThePairsAndTheTimeOfAnIteration) {
  // 8 billion pairs at 1 ns and at 2 ns: 8 s and 16 s; 120 billion: 2 and
  // 4 minutes.
  EXPECT_EQ(LongRunNotice(8'000'000'000),
            "This estimation visits about 8.0 billion pairs of readings in each iteration: at 1 "
            "to 2 ns a pair, an iteration takes about 8 s to 16 s.");
  EXPECT_EQ(LongRunNotice(120'000'000'000),
            "This estimation visits about 120.0 billion pairs of readings in each iteration: at "
            "1 to 2 ns a pair, an iteration takes about 2 min 00 s to 4 min 00 s.");
}

TEST(LongRun, ProgressGivesTheShareDoneAndTheTimeLeftInTheIteration) {
  // A quarter done in 5 s: three quarters take 15 s more.
  EXPECT_EQ(IterationProgressText(1, 3, 0.25, 5.0),
            "Dimension 1, iteration 3: 25% done, about 15 s left in it");
  EXPECT_EQ(IterationProgressText(2, 1, 0.0, 0.0), "Dimension 2, iteration 1: 0% done");
  EXPECT_EQ(IterationProgressText(2, 7, 1.0, 9.0), "Dimension 2, iteration 7: 100% done");
}

TEST(TerminalLine, RewritesInPlaceAndClearsBeforeOtherOutput) {
  std::ostringstream terminal;
  TerminalLine line(terminal, true);
  line.Show("Dimension 1, iteration 1: 40% done");
  line.Show("Dimension 1, iteration 1: 9% done");  // shorter: blanks over the rest
  line.Clear();  // blanks the 33 characters of the text (the 34th is blank)
  EXPECT_EQ(terminal.str(),
            "\rDimension 1, iteration 1: 40% done"
            "\rDimension 1, iteration 1: 9% done "
            "\r                                 \r");

  std::ostringstream quiet;
  TerminalLine hidden(quiet, false);
  hidden.Show("anything");
  hidden.Clear();
  hidden.End();
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
