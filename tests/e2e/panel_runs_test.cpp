// Panel runs (--by): one Mood per unit, each unit in its own window, the
// same bytes on any number of threads, shards that join into the whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "panel_inputs.h"
#include "program_run.h"

namespace {

using Args = std::vector<std::string>;

// countries.csv (tools/make-panel-example.py): Austria read 1990-2009,
// Belgium 2000-2019, Chile one series in 2005, one row without a country.
const char* const kCountries = "tests/data/panel/countries.csv";

// A run of countries.csv by country with the given options after these.
Args Panel(Args more) {
  // The input name comes first and "--by", "country" sit at positions 2 and 3 because
  // EachUnitIsARunOnItsOwnRowsAlone overwrites args[0] and erases exactly those two to make a
  // single-unit run; reordering this prefix would break that test.
  Args args = {"countries.csv", "--quiet", "--by", "country", "-o", "out"};
  args.insert(args.end(), more.begin(), more.end());
  return args;
}
// One dimension, smoothed, no selection.
Args Plain(Args more) {
  // Plain's options go before the caller's, and all of them follow Panel's fixed prefix, so
  // args[0] stays the input file's name.
  Args args = {"-n", "1", "--smoothing", "on", "-s", ""};
  args.insert(args.end(), more.begin(), more.end());
  return Panel(args);
}

// The panel csv's lines by unit, each without its "unit, ".
std::map<std::string, std::vector<std::string>> ByUnit(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> units;
  // Starting at 1 skips the header line "Unit,Year,Mood". For example, "Austria, 1990, 51.2" goes
  // under the key "Austria" as "1990, 51.2". A unit's lines keep their file order, while std::map
  // orders the units by name.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t comma = lines[i].find(", ");
    units[lines[i].substr(0, comma)].push_back(lines[i].substr(comma + 2));
  }
  return units;
}

// The fields of a line between separators.
std::vector<std::string> Fields(const std::string& line, const std::string& separator) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  // Each separator found ends one field, and the rest after the last separator is pushed as well.
  // So with ", " the text "a, b" gives {"a","b"}, a line without the separator gives one field,
  // and a trailing separator gives a final empty field.
  for (std::size_t at; (at = line.find(separator, from)) != std::string::npos;) {
    fields.push_back(line.substr(from, at - from));
    from = at + separator.size();
  }
  fields.push_back(line.substr(from));
  return fields;
}

// The first field of each line.
std::vector<int> Years(const std::vector<std::string>& lines) {
  std::vector<int> years;
  // std::stoi reads the leading number and stops at the first comma, so "1990, 51.2" gives 1990;
  // it throws if a line does not start with a number.
  for (const std::string& line : lines) years.push_back(std::stoi(line));
  return years;
}
// Inclusive on both ends: Span(1990, 2009) holds 20 years. It is empty when first is greater than
// last.
std::vector<int> Span(int first, int last) {
  std::vector<int> years;
  for (int y = first; y <= last; ++y) years.push_back(y);
  return years;
}

// A unit's part of the log: what follows the line naming it, up to the
// next unit or the summary.
std::string UnitPart(const std::string& log, const std::string& heading) {
  // Searching with the newlines on both sides matches the heading only as a whole line. A line
  // such as "Unit 1 of 3: Austria, 6 series, ..." does not match.
  const std::size_t at = log.find("\n" + heading + "\n");
  // Naming the missing heading in the result makes a failed EXPECT_EQ show which unit was absent,
  // rather than an empty string.
  if (at == std::string::npos) return "(no " + heading + ")";
  // The +2 skips the newline before the heading and the one after it.
  const std::size_t from = at + heading.size() + 2;
  std::size_t to = log.find("\nUnit ", from);
  // The part ends at whichever comes first, the next unit line or the summary. If neither is
  // found, both finds give npos and substr takes the rest of the log.
  to = std::min(to, log.find("\n\nSummary of the units", from));
  return log.substr(from, to - from);
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one character past the start of each match, so overlapping occurrences are
  // counted too.
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(PanelRuns, EachUnitTakesItsOwnWindowUnlessDatesAreGiven) {
  // This is the whole of Chile's log part, from after its heading up to the next unit or the
  // summary.
  const std::string chile =
      "Not estimated: no series in its date window has readings in two or more periods that "
      "differ.\n";
  {
    ProgramRun run;
    run.Bring(kCountries, "countries.csv");
    // With "earliest" and "latest", each unit keeps the span of its own readings.
    run.RunWith(Plain({"-a", "a", "--from", "earliest", "--to", "latest"}), "");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");
    const std::vector<std::string> csv = run.Lines("out-panel.csv");
    ASSERT_FALSE(csv.empty());
    EXPECT_EQ(csv[0], "Unit,Year,Mood");
    auto units = ByUnit(csv);
    // ByUnit keys only units that have rows in the panel csv, so only two units appear here
    // although the log heads three.
    EXPECT_EQ(units.size(), 2u);  // Chile has no Mood
    EXPECT_EQ(Years(units["Austria"]), Span(1990, 2009));
    EXPECT_EQ(Years(units["Belgium"]), Span(2000, 2019));
    const std::string log = run.Text("out.log");
    EXPECT_TRUE(log.starts_with("Panel Estimation Report for File: countries.csv\n"));
    EXPECT_NE(log.find("1 record has no unit and is left out\n"), std::string::npos);
    EXPECT_EQ(UnitPart(log, "Unit 3 of 3: Chile"), chile);
    // This is Belgium's own window; the log reports it as a period of 20 time points.
    EXPECT_NE(log.find("Period 2000 to 2019 Time Points: 20"), std::string::npos);
    const std::string screen = run.Text("screen.txt");
    EXPECT_NE(screen.find("Unit 1 of 3: Austria, 6 series, 20 periods, converged\n"),
              std::string::npos);
    EXPECT_NE(screen.find("Unit 3 of 3: Chile, not estimated: no series"), std::string::npos);
    // The screen has the summary, not the units' reports.
    EXPECT_NE(screen.find("Summary of the units"), std::string::npos);
    EXPECT_EQ(screen.find("Iteration History"), std::string::npos);
  }
  {
    ProgramRun run;
    run.Bring(kCountries, "countries.csv");
    // Both units are expected to cover 2001 to 2012, although Austria's readings end in 2009 and
    // Belgium's begin in 2000: typed dates replace each unit's own span.
    run.RunWith(Plain({"-a", "a", "--from", "2001", "--to", "2012"}), "");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
    auto units = ByUnit(run.Lines("out-panel.csv"));
    EXPECT_EQ(Years(units["Austria"]), Span(2001, 2012));
    EXPECT_EQ(Years(units["Belgium"]), Span(2001, 2012));
  }
}

TEST(PanelRuns, TheDialogsAcceptedDatesAreEachUnitsOwnAndTypedOnesHoldForAll) {
  struct Case {
    const char* what;
    const char* answers;  // after the file name: interval, selection, dates, ...
    Args options;
  };
  // Each case pairs dialog answers with the options expected to give byte-identical panel csv and
  // log. The scripted run adds Plain's one dimension, smoothing on and empty selection, so the
  // answers must lead to the same settings.
  const Case cases[] = {
      {"accepted", "a\nn\ny\ny\n1\ny\nout\n", {"-a", "a", "--from", "earliest", "--to", "latest"}},
      {"typed", "a\nn\nn\n2001\nn\n2012\n1\ny\nout\n",
       {"-a", "a", "--from", "2001", "--to", "2012"}},
      {"first typed, last accepted", "q\nn\nn\n2003\n2\ny\n1\ny\nout\n",
       {"-a", "q", "--from", "2003q2", "--to", "latest"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun dialog;
    dialog.Bring(kCountries, "countries.csv");
    // The file name is the first answer rather than an argument, so the dialog asks for it. No -o
    // is given because the last answer supplies the output name.
    dialog.RunWith({"--by", "country", "--quiet"}, std::string("countries.csv\n") + c.answers);
    ASSERT_EQ(dialog.status, 0) << dialog.Text("screen.txt");
    ProgramRun scripted;
    scripted.Bring(kCountries, "countries.csv");
    scripted.RunWith(Plain(c.options), "");
    ASSERT_EQ(scripted.status, 0) << scripted.Text("screen.txt");
    // The logs are compared as well, so the dialog must record the same settings as the options,
    // not merely reach the same Moods.
    EXPECT_EQ(dialog.Text("out-panel.csv"), scripted.Text("out-panel.csv"));
    EXPECT_EQ(dialog.Text("out.log"), scripted.Text("out.log"));
  }
}

// Each unit's Mood and report are those of a run on its rows alone, in
// every kind of run: the selection applies before the split.
TEST(PanelRuns, EachUnitIsARunOnItsOwnRowsAlone) {
  // The kinds cover each interval letter, both smoothing settings, selections, two dimensions,
  // --multiple, and bootstrap bands with both resampling kinds. Each kind is run as a panel, then
  // once for each unit alone.
  const Args kinds[] = {
      {"-a", "a", "--from", "earliest", "--to", "latest", "-n", "1", "--smoothing", "on", "-s", ""},
      {"-a", "q", "--from", "earliest", "--to", "latest", "-n", "2", "--smoothing", "off", "-s",
       ""},
      {"-a", "m", "--from", "2001-01", "--to", "2008-12", "-s", "topic=1", "-n", "1",
       "--smoothing", "on"},
      // Odd years only: Austria has no series with two readings in 2004 to 2006.
      {"-a", "d", "--from", "2004-01-01", "--to", "2009-12-31", "-s", "topic=2", "-n", "1",
       "--smoothing", "on"},
      {"-a", "d", "--from", "2004-01-01", "--to", "2006-12-31", "-s", "topic=2", "-n", "1",
       "--smoothing", "on"},
      {"--multiple", "3", "--from", "earliest", "--to", "latest", "-n", "2", "--smoothing", "on",
       "-s", ""},
      // The bands too: seeded as the run alone seeds them.
      {"-a", "a", "--from", "earliest", "--to", "latest", "-n", "2", "--smoothing", "on", "-s", "",
       "--bootstrap", "12", "--seed", "7"},
      {"-a", "q", "--from", "2001q1", "--to", "2012q4", "-n", "1", "--smoothing", "off", "-s",
       "topic=1", "--bootstrap", "9", "--resample", "readings", "--level", "80", "--seed", "3"},
  };
  // One folder serves every kind; each RunWith replaces the outputs of the kind before.
  ProgramRun whole;
  whole.Bring(kCountries, "countries.csv");
  // The input is read back from the run's folder, so the single-unit files are cut from the very
  // bytes the panel run reads.
  const std::string file = whole.Text("countries.csv");
  for (const Args& kind : kinds) {
    std::string what;
    for (const std::string& a : kind) what += a + " ";
    SCOPED_TRACE(what);
    whole.RunWith(Panel(kind), "");
    ASSERT_EQ(whole.status, 0) << whole.Text("screen.txt");
    auto panel = ByUnit(whole.Lines("out-panel.csv"));
    const std::string log = whole.Text("out.log");
    const std::pair<const char*, const char*> units[] = {{"Austria", "Unit 1 of 3: Austria"},
                                                         {"Belgium", "Unit 2 of 3: Belgium"}};
    for (const auto& [unit, heading] : units) {
      SCOPED_TRACE(unit);
      ProgramRun alone;
      // The header line is kept, then each row whose first field is exactly the unit. The comma
      // ends the match, and rows with an empty first field never match.
      std::string rows = file.substr(0, file.find('\n') + 1);
      std::istringstream lines(file);
      for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(std::string(unit) + ",")) rows += line + "\n";
      }
      // The temporary stream is flushed and closed at the end of this statement, before the run
      // starts.
      std::ofstream(alone.dir / "alone.csv") << rows;
      Args args = Panel(kind);
      args[0] = "alone.csv";
      // This erases positions 2 and 3, which Panel fills with "--by" and "country". The root stays
      // "out", so the run alone writes out.csv and out.log.
      args.erase(args.begin() + 2, args.begin() + 4);  // no --by
      alone.RunWith(args, "");
      // A unit missing from the panel csv was not estimated. Its run alone must then end with
      // status 5, and the panel log must give a reason under its heading.
      if (!panel.count(unit)) {
        // Not estimated in the panel, nothing to estimate alone.
        EXPECT_EQ(alone.status, 5) << alone.Text("screen.txt");
        EXPECT_NE(UnitPart(log, heading).find("Not estimated: "), std::string::npos);
        continue;
      }
      ASSERT_EQ(alone.status, 0) << alone.Text("screen.txt");
      std::vector<std::string> series = alone.Lines("out.csv");
      // The header is dropped so the lines line up with ByUnit's, which carry neither header nor
      // unit field.
      series.erase(series.begin());
      if (std::filesystem::exists(alone.dir / "out-bands.csv")) {
        // The panel's band columns are the bands file's Lower, Upper and
        // StdError of each dimension, after the Moods.
        const std::vector<std::string> bands = alone.Lines("out-bands.csv");
        // The bands file has a header plus one line per period, so it matches out.csv line for
        // line.
        ASSERT_EQ(bands.size(), series.size() + 1);
        const std::vector<std::string> header = Fields(bands[0], ",");
        // This is the index of the first column named Mood..., that is, the number of date columns
        // before the first dimension. The header is split on "," but the rows on ", ".
        const std::size_t dates = static_cast<std::size_t>(
            std::find_if(header.begin(), header.end(),
                         [](const std::string& h) { return h.starts_with("Mood"); }) -
            header.begin());
        for (std::size_t t = 0; t < series.size(); ++t) {
          const std::vector<std::string> f = Fields(bands[t + 1], ", ");
          // From there each dimension spans four fields, its Mood then Lower, Upper and StdError,
          // and the last three are appended. With one date column and two dimensions, m=1 appends
          // f[2..4] and m=5 appends f[6..8]; the m+3 test stops before an incomplete group.
          for (std::size_t m = dates; m + 3 < f.size(); m += 4) {
            series[t] += ", " + f[m + 1] + ", " + f[m + 2] + ", " + f[m + 3];
          }
        }
      }
      EXPECT_EQ(panel[unit], series);
      std::string report = alone.Text("out.log");
      // The first line of the report alone names alone.csv; it is replaced by the panel's input
      // name so the texts can match.
      report.replace(0, report.find('\n'), "Estimation Report for File: countries.csv");
      const std::string part = UnitPart(log, heading);
      // The panel part may hold other lines before the report, so the comparison starts at its
      // heading.
      EXPECT_EQ(part.substr(part.find("Estimation Report for File: ")), report);
    }
  }
}

// Every output of a run, and its screen without the line that says how
// many threads it ran on.
std::map<std::string, std::string> Outputs(const ProgramRun& run) {
  // Only names beginning with "out" count as outputs, which leaves out the input, answers.txt,
  // screen.txt, errors.txt and the home folder.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(run.dir)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("out")) continue;
    files[name] = run.Text(name);
  }
  std::string screen = run.Text("screen.txt");
  const std::size_t at = screen.find("Estimating units");
  // The line's text is erased up to its newline, which stays; if no newline follows, the erase
  // runs to the end of the screen.
  if (at != std::string::npos) screen.erase(at, screen.find('\n', at) - at);
  files["screen"] = screen;
  if (files.count("out.json")) {
    // The document names the command line, threads included.
    nlohmann::json doc = nlohmann::json::parse(files["out.json"]);
    // Re-serialising with dump after the erase also gives both runs one layout, so only the
    // content is compared.
    doc.erase("command_line");
    doc["options"].erase("threads");
    files["out.json"] = doc.dump();
  }
  return files;
}

TEST(PanelRuns, AnyNumberOfThreadsGivesTheSameBytes) {
  // The column is given as "REGION" while the csv header says "region"; the test expects the run
  // to succeed all the same.
  const Args options = {"regions.csv", "--quiet", "--by", "REGION", "-a", "a",
                        "--from", "earliest", "--to", "latest", "-n", "2", "--smoothing", "on",
                        "-s", "", "-o", "out", "--plot", "--json", "--loadings"};
  // With bands, fewer threads than units run the units side by side, more
  // run them one by one with the replicates side by side (32 for 23 units).
  const Args bands[] = {{}, {"--bootstrap", "10", "--resample", "readings"}};
  for (const Args& more : bands) {
    SCOPED_TRACE(more.empty() ? "without bands" : "with bands");
    std::map<std::string, std::string> first;
    // The thread counts run from one to more than the 23 units.
    for (const char* threads : {"1", "2", "3", "16", "32"}) {
      SCOPED_TRACE(threads);
      ProgramRun run;
      // ManyUnitsCsv returns the same text on every call, so each thread count reads identical
      // input.
      std::ofstream(run.dir / "regions.csv") << ManyUnitsCsv(23, 12);
      Args args = options;
      args.insert(args.end(), more.begin(), more.end());
      args.insert(args.end(), {"--threads", threads});
      run.RunWith(args, "");
      ASSERT_EQ(run.status, 0) << run.Text("screen.txt") << run.Text("errors.txt");
      const std::map<std::string, std::string> outputs = Outputs(run);
      EXPECT_EQ(outputs.size(), 6u);  // panel csv, log, chart, document, loadings, screen
      // The first thread count's outputs become the reference, and each later count must match
      // them file by file.
      if (first.empty()) {
        first = outputs;
        continue;
      }
      // EXPECT_TRUE on == keeps the long texts out of a failure message, which names only the file
      // that differs.
      for (const auto& [name, text] : first) EXPECT_TRUE(outputs.at(name) == text) << name;
    }
  }
}

TEST(PanelRuns, SharesJoinIntoTheWholeInUnitOrder) {
  // The shard counts include fewer shares than units, one share per unit, and more shares than
  // units (30 for 23), so some shares hold no unit.
  const struct {
    const char* input;
    int units, shards;
    Args bands;
  } cases[] = {{"countries", 3, 2, {}},
               {"countries", 3, 3, {}},
               {"regions", 23, 4, {}},
               {"regions", 23, 30, {}},
               {"regions", 23, 4, {"--bootstrap", "6", "--seed", "11"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " in " + std::to_string(c.shards) +
                 (c.bands.empty() ? "" : " with bands"));
    ProgramRun run;
    if (std::string(c.input) == "countries") {
      run.Bring(kCountries, "countries.csv");
    } else {
      // The generated regions are written under the name countries.csv so that one argument list
      // serves both inputs; by picks the matching column.
      std::ofstream(run.dir / "countries.csv") << ManyUnitsCsv(c.units, 12);
    }
    const std::string by = std::string(c.input) == "countries" ? "country" : "region";
    auto args = [&](std::vector<std::string> more) {
      Args a = {"countries.csv", "--quiet", "--by", by, "-a", "a", "--from", "earliest",
                "--to", "latest", "-s", "", "-n", "1", "--smoothing", "on", "-o", "out"};
      a.insert(a.end(), c.bands.begin(), c.bands.end());
      a.insert(a.end(), more.begin(), more.end());
      return a;
    };
    // The run without --shard is the reference that the shares must join into.
    run.RunWith(args({}), "");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
    const std::string whole = run.Text("out-panel.csv");
    std::string joined;
    for (int k = 1; k <= c.shards; ++k) {
      // "k-of-K" is the suffix in the names of a share's outputs, for example
      // out-panel-2-of-4.csv.
      const std::string share = std::to_string(k) + "-of-" + std::to_string(c.shards);
      run.RunWith(args({"--shard", std::to_string(k) + "/" + std::to_string(c.shards)}), "");
      const std::string csv = "out-panel-" + share + ".csv";
      // A share without a panel csv must end with status 5 and leave no log either.
      if (!std::filesystem::exists(run.dir / csv)) {
        // A share with no unit, or with none that can be estimated.
        EXPECT_EQ(run.status, 5) << share << run.Text("screen.txt");
        EXPECT_FALSE(std::filesystem::exists(run.dir / ("out-" + share + ".log")));
        continue;
      }
      EXPECT_EQ(run.status, 0) << share;
      const std::string text = run.Text(csv);
      // The first share is kept whole with its header; later shares drop their first line, so the
      // joined text has one header, as the whole does. Joining in k order must give the whole's
      // unit order.
      joined += joined.empty() ? text : text.substr(text.find('\n') + 1);
      EXPECT_TRUE(run.Text("out-" + share + ".log").starts_with("Panel Estimation Report"));
    }
    // Equality also requires each share to estimate its units as the whole run does, including the
    // bands seeded with --seed.
    EXPECT_EQ(joined, whole);
  }
}

TEST(PanelRuns, RefusalsEndTheRunWithStatus2BeforeAnyOutput) {
  const struct {
    const char* what;
    Args args;
    const char* answers;
    const char* says;  // on the screen or standard error
  } cases[] = {
      {"a text file named", {"poll.txt", "--by", "country"}, "", "a text file such as poll.txt"},
      {"a text file typed", {"--by", "country", "-a", "a"}, "poll.txt\n",
       "a text file such as poll.txt"},
      {"no such column", {"countries.csv", "--by", "nation", "-a", "a"}, "",
       "countries.csv has no column of that name. Its columns are: country, variable, date, "
       "value, n, topic."},
      {"an empty name", {"countries.csv", "--by", ""}, "", "expected the name of a column"},
      {"a shard without --by", {"countries.csv", "--shard", "1/2"}, "", "it needs --by"},
      {"a shard beyond the shares", {"countries.csv", "--by", "country", "--shard", "3/2"}, "",
       "expected k/K"},
      {"a shard of no shares", {"countries.csv", "--by", "country", "--shard", "0/0"}, "",
       "expected k/K"},
      {"a shard without its count", {"countries.csv", "--by", "country", "--shard", "2"}, "",
       "expected k/K"},
      {"no threads", {"countries.csv", "--by", "country", "--threads", "0"}, "",
       "--threads 0: expected a number of threads from 1 to 1024"},
      {"threads that are no number", {"countries.csv", "--threads", "all"}, "",
       "--threads all: expected"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    run.Bring(kCountries, "countries.csv");
    // poll.txt is brought in every case, so the expected count of one is poll.txt itself. Any
    // further match would be an output made before the refusal.
    run.Bring("examples/poll.txt", "poll.txt");
    run.RunWith(c.args, c.answers);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE((run.Text("screen.txt") + run.Text("errors.txt")).find(c.says), std::string::npos)
        << run.Text("screen.txt") << run.Text("errors.txt");
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir)) {
      // Each name adds 1 when it matches one of the prefixes and 0 otherwise.
      files += entry.path().filename().string().starts_with("out") ||
               entry.path().filename().string().starts_with("poll.") ||
               entry.path().filename().string().starts_with("countries-mood");
    }
    EXPECT_EQ(files, 1u);  // poll.txt alone
  }
}

// A unit whose bands would redraw a reading that is no percentage stops the
// run before any file is made, naming the unit; outside its window, or
// with whole series drawn, the reading is taken as it is.
TEST(PanelRuns, ReadingsThatAreNoPercentageInAUnitAreRefusedBeforeAnyOutput) {
  ProgramRun run;
  run.Bring(kCountries, "countries.csv");
  std::string text = run.Text("countries.csv");
  // The trailing comma makes the prefix match only the reading 27.42 of that row. Its value is
  // replaced by 140, which lies outside 0 to 100.
  const std::string row = "Belgium,economy,9/9/2007,27.42,";
  const std::size_t at = text.find(row);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, row.size(), "Belgium,economy,9/9/2007,140,");
  { std::ofstream(run.dir / "countries.csv", std::ios::binary) << text; }
  const struct {
    const char* what;
    Args options;
    int status;
  } cases[] = {
      {"in its window", {"--to", "latest", "--resample", "readings"}, 2},
      {"after its window", {"--to", "2006", "--resample", "readings"}, 0},
      {"whole series drawn", {"--to", "latest"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The previous case's outputs are removed, so the count below reflects this run alone; a
    // refused run must leave none.
    for (const char* file : {"out-panel.csv", "out.log"}) std::filesystem::remove(run.dir / file);
    Args args = Plain({"-a", "a", "--from", "earliest", "--bootstrap", "8"});
    args.insert(args.end(), c.options.begin(), c.options.end());
    run.RunWith(args, "");
    EXPECT_EQ(run.status, c.status) << run.Text("screen.txt");
    std::size_t outputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir)) {
      outputs += entry.path().filename().string().starts_with("out");
    }
    // A run that succeeds makes exactly two outputs, the panel csv and the log, since neither
    // --plot nor --json is given.
    EXPECT_EQ(outputs, c.status == 0 ? 2u : 0u);
    const bool refused =
        run.Text("screen.txt").find("Unit 2 of 3, Belgium: Series economy reads 140 on 9/9/2007, "
                                    "which is no percentage (0 to 100)") != std::string::npos;
    EXPECT_EQ(refused, c.status == 2) << run.Text("screen.txt");
  }
}

TEST(PanelRuns, NoUnitToEstimateEndsWithStatus5AndNoOutput) {
  ProgramRun run;
  run.Bring(kCountries, "countries.csv");
  // No unit has a record in 1950 to 1960. --json and --plot are given so the check covers their
  // files too.
  run.RunWith(Plain({"-a", "a", "--from", "1950", "--to", "1960", "--json", "--plot"}), "");
  EXPECT_EQ(run.status, 5);
  const std::string screen = run.Text("screen.txt");
  for (const char* unit : {"1 of 3: Austria", "2 of 3: Belgium", "3 of 3: Chile"}) {
    EXPECT_NE(screen.find("Unit " + std::string(unit) +
                          ", not estimated: no record lies inside its date window\n"),
              std::string::npos)
        << unit;
  }
  EXPECT_NE(screen.find("No unit could be estimated"), std::string::npos);
  for (const char* name : {"out.log", "out-panel.csv", "out.json", "out-panel.svg"}) {
    EXPECT_FALSE(std::filesystem::exists(run.dir / name)) << name;
  }
}

TEST(PanelRuns, ChartsHoldFiftyUnitsEach) {
  ProgramRun run;
  // 53 units fill one chart of 50 and a second of 3. With more than one chart, the single name
  // out-panel.svg is not written.
  std::ofstream(run.dir / "regions.csv") << ManyUnitsCsv(53, 6);
  run.RunWith({"regions.csv", "--quiet", "--by", "region", "-a", "a", "--from", "earliest", "--to",
               "latest", "-s", "", "-n", "1", "--smoothing", "on", "-o", "out", "--plot"},
              "");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  EXPECT_FALSE(std::filesystem::exists(run.dir / "out-panel.svg"));
  const std::string first = run.Text("out-panel-1.svg"), second = run.Text("out-panel-2.svg");
  EXPECT_EQ(Count(first, "<g class=\"unit\">"), 50u);
  EXPECT_EQ(Count(second, "<g class=\"unit\">"), 3u);
  // R001 in the first chart and R053 in the second show that units fill the charts in order.
  EXPECT_NE(first.find("<title>R001</title>"), std::string::npos);
  EXPECT_NE(second.find("<title>R053</title>"), std::string::npos);
  EXPECT_NE(second.find("(chart 2 of 2)"), std::string::npos);
  EXPECT_NE(run.Text("screen.txt").find("Output plot file is: out-panel-2.svg"),
            std::string::npos);
}

TEST(PanelRuns, ARunReplacesItsOwnOutputsButNotTheUsersFiles) {
  ProgramRun run;
  run.Bring(kCountries, "countries.csv");
  // Each kind of run knows the outputs of the one before for its own.
  const Args kinds[] = {{"-a", "a", "-n", "1"}, {"-a", "q", "-n", "2"}, {"-a", "m", "-n", "1"},
                        {"--multiple", "2", "-n", "2"}, {"-a", "a", "-n", "1"}};
  for (const Args& kind : kinds) {
    Args args = Panel({"--from", "earliest", "--to", "latest", "--plot", "--json", "--loadings",
                       "-s", "", "--smoothing", "on"});
    args.insert(args.end(), kind.begin(), kind.end());
    run.RunWith(args, "");
    // kind[1] in the failure message is the interval letter, or the --multiple count.
    ASSERT_EQ(run.status, 0) << kind[1] << run.Text("screen.txt");
  }
  const Args args = Plain({"-a", "a", "--from", "earliest", "--to", "latest", "--plot", "--json",
                           "--loadings"});
  // Each name in turn is overwritten with text the program did not write. The run must end with
  // status 2 and leave that text unchanged, and the file is removed so the next name is tested
  // alone.
  for (const char* name : {"out-panel.csv", "out.json", "out-loadings.csv"}) {
    SCOPED_TRACE(name);
    std::ofstream(run.dir / name) << "Unit,Value\nmine, 1\n";
    run.RunWith(args, "");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.Text(name), "Unit,Value\nmine, 1\n");
    std::filesystem::remove(run.dir / name);
  }
}

}  // namespace
