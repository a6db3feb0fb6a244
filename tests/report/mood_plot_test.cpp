// The chart of the Mood: its title, its time axis for every interval, a
// break in the line where the Mood is not finite, and text made safe for
// SVG.
#include "zlevo/mood_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace zlevo;

namespace {

// A failed layout is recorded as a test failure. Multi-year charts pass their multiple here.
PeriodLayout Layout(char interval, int multiple, Date first, Date last) {
  Expected<PeriodLayout> l = LayOutPeriods(interval, multiple, first, last);
  EXPECT_TRUE(l.ok()) << l.error().message;
  return *l;
}

// A one-dimension estimation whose Mood rises by one a period.
Estimation Rising(int nperiods) {
  Estimation e;
  e.nperiods = nperiods;
  e.dimensions.resize(1);
  // Entry 0 is the unused placeholder. Periods 1 to nperiods get 101, 102 and so on.
  e.dimensions[0].mood.assign(static_cast<std::size_t>(nperiods) + 1, 0.0);
  for (int t = 1; t <= nperiods; ++t) e.dimensions[0].mood[static_cast<std::size_t>(t)] = 100.0 + t;
  return e;
}

std::string Chart(const Estimation& e, const PeriodLayout& layout, const RunInfo& run = {}) {
  std::ostringstream svg;
  WriteMoodPlot(svg, e, layout, run);
  return svg.str();
}

// The labels of the time axis, left to right.
std::vector<std::string> TimeTicks(const std::string& svg) {
  // The time axis is taken as the first group opening exactly this way, up to its first closing
  // tag. Every text element inside it gives one label.
  const std::string open = "<g fill=\"#444\" text-anchor=\"middle\">\n";
  const std::size_t from = svg.find(open);
  const std::string axis = svg.substr(from + open.size(), svg.find("</g>", from) - from - open.size());
  std::vector<std::string> labels;
  const std::regex text("<text x=\"[^\"]*\" y=\"[^\"]*\">([^<]*)</text>");
  for (auto it = std::sregex_iterator(axis.begin(), axis.end(), text); it != std::sregex_iterator();
       ++it) {
    labels.push_back((*it)[1]);
  }
  return labels;
}

TEST(MoodPlot, TicksFallOnRoundDatesAsManyAsTheAxisHoldsForEveryInterval) {
  // The axis is 754 units long; a label takes 7.5 units a character and 24
  // more, so 4-character years leave room for 13 labels, "2004q4" for 10,
  // "2001-12" for 9, "2000-12-31" for 7. The densest rule that fits wins.
  struct Case {
    const char* what;
    PeriodLayout layout;
    std::vector<std::string> ticks;
  };
  // A label costs characters x 7.5 + 24 units. For years that is 4 x 7.5 + 24 = 54, and 754 / 54 =
  // 13.96, which rounds down to 13. Thirty years at every year (30 labels) or every second year
  // (15) is too many, so every fifth year (6) is chosen.
  const Case cases[] = {
      {"30 years: every fifth year (every year, or every second, is too many)",
       Layout('a', 1, {1990, 1, 1}, {2019, 1, 1}), {"1990", "1995", "2000", "2005", "2010", "2015"}},
      {"20 quarters: every second quarter",
       Layout('q', 1, {2000, 1, 1}, {2004, 12, 1}),
       {"2000q1", "2000q3", "2001q1", "2001q3", "2002q1", "2002q3", "2003q1", "2003q3", "2004q1",
        "2004q3"}},
      {"24 months: every third month from January",
       Layout('m', 1, {2000, 1, 1}, {2001, 12, 1}),
       {"2000-01", "2000-04", "2000-07", "2000-10", "2001-01", "2001-04", "2001-07", "2001-10"}},
      {"a year of days: the first of every second month",
       Layout('d', 1, {2000, 1, 1}, {2000, 12, 31}),
       {"2000-01-01", "2000-03-01", "2000-05-01", "2000-07-01", "2000-09-01", "2000-11-01"}},
      {"ten periods of five years: every period",
       Layout('o', 5, {1950, 1, 1}, {1999, 1, 1}),
       {"1950", "1955", "1960", "1965", "1970", "1975", "1980", "1985", "1990", "1995"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TimeTicks(Chart(Rising(c.layout.nperiods), c.layout)), c.ticks) << c.what;
  }
}

TEST(MoodPlot, TitleRunsToTheLastDayOfTheLastPeriod) {
  struct Case {
    PeriodLayout layout;
    const char* title;
  };
  // Five-year periods from 1950 end in 1999, but three four-year periods from 1950 run 1950-53,
  // 1954-57 and 1958-61. The title therefore ends in 1961 although the window's last date is 1960.
  const Case cases[] = {
      {Layout('o', 5, {1950, 1, 1}, {1999, 1, 1}), "<title>Mood, 1950 to 1999</title>"},
      {Layout('o', 4, {1950, 1, 1}, {1960, 1, 1}), "<title>Mood, 1950 to 1961</title>"},
      {Layout('a', 1, {1990, 1, 1}, {2019, 1, 1}), "<title>Mood, 1990 to 2019</title>"},
      {Layout('q', 1, {2000, 1, 1}, {2004, 12, 1}), "<title>Mood, 2000q1 to 2004q4</title>"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(Chart(Rising(c.layout.nperiods), c.layout).find(c.title), std::string::npos)
        << c.title;
  }
}

TEST(MoodPlot, APeriodWithoutAFiniteMoodBreaksTheLine) {
  const PeriodLayout layout = Layout('a', 1, {1990, 1, 1}, {1994, 1, 1});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    std::vector<double> mood;  // periods 1..5
    const char* commands;      // of the line's path, in order
  };
  // Each finite Mood after a gap opens a new piece with M, and infinity counts as not finite. In
  // the third case, NaN is skipped, 102 gives M, 103 gives L, infinity is skipped and 105 gives M.
  const Case cases[] = {
      {{101, 102, 103, 104, 105}, "MLLLL"},
      {{101, nan, 103, 104, 105}, "MMLL"},
      {{nan, 102, 103, std::numeric_limits<double>::infinity(), 105}, "MLM"},
  };
  for (const Case& c : cases) {
    Estimation e = Rising(5);
    for (int t = 1; t <= 5; ++t) e.dimensions[0].mood[static_cast<std::size_t>(t)] = c.mood[t - 1];
    const std::string svg = Chart(e, layout);
    // The line's path is the first d attribute after the mood path's opening.
    const std::size_t d = svg.find(" d=\"", svg.find("<path class=\"mood\""));
    const std::string path = svg.substr(d + 4, svg.find('"', d + 4) - d - 4);
    std::string commands;
    for (char ch : path) {
      if (ch == 'M' || ch == 'L') commands += ch;
    }
    EXPECT_EQ(commands, c.commands) << path;
    // No marker for a period without a Mood.
    int markers = 0;
    // Every circle in the chart is counted as a marker, so the count must equal the finite
    // periods, one per command.
    for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) {
      ++markers;
    }
    EXPECT_EQ(markers, static_cast<int>(std::string(c.commands).size())) << path;
  }
}

TEST(MoodPlot, TextFromTheUserIsEscaped) {
  const PeriodLayout layout = Layout('a', 1, {1990, 1, 1}, {1994, 1, 1});
  // The RunInfo holds the input path and the selection text, both carrying &, quotes, < and >.
  const RunInfo run{"/data/a&b \"poll\".txt", std::string("value<3 and topic>1")};
  const std::string svg = Chart(Rising(5), layout, run);
  // The chart names the file without its folder: "/data/" is dropped, and & and the quotes become
  // entities.
  EXPECT_NE(svg.find("from a&amp;b &quot;poll&quot;.txt where value&lt;3 and topic&gt;1</text>"),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.find("value<3"), std::string::npos);
  EXPECT_EQ(svg.find("topic>1"), std::string::npos);
}

}  // namespace
