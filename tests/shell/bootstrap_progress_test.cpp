// The progress line of a bootstrap: its figures, and a line that is
// rewritten in place and ended once, or not written at all.
#include "shell/bootstrap_progress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(BootstrapProgress, TellsDoneRateAndTimeLeft) {
  struct Case {
    int done, total;
    double seconds;
    const char* text;
  };
  const Case cases[] = {
      // 250 in 2 s: 125 a second, 750 left take 6 s.
      {250, 1000, 2.0, "Bootstrap: 250/1000 replicates, 125.0 a second, about 6 s left"},
      // 100 in 10 s: 10 a second, 900 left take 90 s. 9 in 10 s: 0.9 a second,
      // 991 left take 1101.1 s.
      {100, 1000, 10.0, "Bootstrap: 100/1000 replicates, 10.0 a second, about 90 s left"},
      {9, 1000, 10.0, "Bootstrap: 9/1000 replicates, 0.9 a second, about 18 min 21 s left"},
      {200, 200, 1.6, "Bootstrap: 200/200 replicates, 125.0 a second, done in 2 s"},
      {0, 200, 0.0, "Bootstrap: 0/200 replicates, 0.0 a second, time left unknown"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProgressText(c.done, c.total, c.seconds), c.text);
}

TEST(BootstrapProgress, RewritesOneLineInPlaceAndEndsItOnlyWhenAllAreDone) {
  std::ostringstream terminal;
  BootstrapProgress shown(terminal, true);
  shown(1, 3);  // too soon after the start to be worth a line
  EXPECT_EQ(terminal.str(), "");
  shown(3, 3);
  const std::string line = terminal.str();
  EXPECT_TRUE(line.starts_with("\rBootstrap: 3/3 replicates, ")) << line;
  EXPECT_TRUE(line.ends_with(" s\n")) << line;
  EXPECT_EQ(line.find('\n'), line.size() - 1);

  std::ostringstream quiet;
  BootstrapProgress hidden(quiet, false);
  hidden(3, 3);
  EXPECT_EQ(quiet.str(), "");
}

}  // namespace
