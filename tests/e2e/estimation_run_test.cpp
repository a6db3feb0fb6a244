#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace {

// Annual periods, both dates accepted, then dimensions, smoothing, root.
std::string Annual(const std::string& input, int dimensions) {
  return input + "\na\ny\ny\n" + std::to_string(dimensions) + "\ny\ny\n";
}

TEST(EndToEnd, RecoversTheKnownMoodOfTheExample) {
  ProgramRun run;
  run.Bring("examples/poll.txt", "poll.txt");
  run.Bring("examples/poll-truth.csv", "truth.csv");
  run.Run(Annual("poll.txt", 1));
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  const auto csv = run.Lines("poll.csv");
  const auto known = run.Lines("truth.csv");
  ASSERT_EQ(csv.size(), known.size());
  const double r = Correlation(Column(csv, 1), Column(known, 1));
  RecordProperty("mood_truth_correlation", std::to_string(r));
  std::printf("Mood vs truth %.3f\n", r);
  EXPECT_GT(r, 0.9);
}

TEST(EndToEnd, RecoversTwoKnownMoods) {
  ProgramRun run;
  run.Bring("tests/data/e2e/two-moods.txt", "two-moods.txt");
  run.Bring("tests/data/e2e/two-moods-truth.csv", "truth.csv");
  run.Run(Annual("two-moods.txt", 2));
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  const auto csv = run.Lines("two-moods.csv");
  const auto known = run.Lines("truth.csv");
  ASSERT_EQ(csv.size(), known.size());
  ASSERT_EQ(csv[0], "Year,Mood(1),Mood(2)");
  const double first = Correlation(Column(csv, 1), Column(known, 1));
  const double second = Correlation(Column(csv, 2), Column(known, 2));
  RecordProperty("first_mood_correlation", std::to_string(first));
  RecordProperty("second_mood_correlation", std::to_string(second));
  std::printf("first Mood vs truth %.3f, second Mood vs truth %.3f\n", first, second);
  EXPECT_GT(first, 0.9);
  // The second dimension is estimated from what one pooled line through the
  // first Mood leaves over, which keeps part of the first Mood in it; its
  // direction is arbitrary. This is what it shows on these data.
  EXPECT_GT(std::fabs(second), 0.7);
}

}  // namespace
