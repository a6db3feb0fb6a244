// The machine-readable results (--json, --loadings) read back and checked
// against the csv and the log that the same run wrote.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "program_run.h"

namespace {

using Args = std::vector<std::string>;
using nlohmann::json;

// printf's %.*f rounds to the given number of decimals, so Fixed(12.345678, 2) gives "12.35"; this
// reproduces the log's fixed-point columns.
std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}
// A single-precision value of the document as the log writes it.
std::string FixedSingle(const json& v, int decimals) {
  // Narrowing to float before formatting repeats the rounding of a single-precision value, so a
  // digit near a rounding boundary comes out as the log prints it rather than as the double would.
  return Fixed(static_cast<double>(static_cast<float>(v.get<double>())), decimals);
}
// A Mood as the csv writes it: five significant digits.
std::string General(double v) {
  char text[64];
  // %.5g keeps five significant digits and drops trailing zeros, using exponent form only for very
  // large or small magnitudes: 123.456789 gives "123.46", 0.5 gives "0.5".
  std::snprintf(text, sizeof text, "%.5g", v);
  return text;
}

// Splits on any run of whitespace, so the log's column alignment does not matter; a blank line
// yields no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The lines of the log after the first line starting with `heading` and
// `skip` more, up to the first empty line.
std::vector<std::vector<std::string>> Block(const std::vector<std::string>& log,
                                            const std::string& heading, int skip, int nth = 0) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t i = 0; i < log.size(); ++i) {
    // nth counts down on each line that starts with the heading, so the default 0 takes the first
    // match and nth = 1 skips one and takes the second; with no match at all the result is empty.
    if (!log[i].starts_with(heading) || nth-- > 0) continue;
    // Rows begin skip lines below the heading, so skip 4 passes the header lines of an iteration
    // history; reading stops at the first empty line or the end of the log, and the break after it
    // returns a single block.
    for (std::size_t j = i + 1 + static_cast<std::size_t>(skip); j < log.size() && !log[j].empty();
         ++j) {
      rows.push_back(Words(log[j]));
    }
    break;
  }
  return rows;
}

// Every value after `label` in the log, in order.
std::vector<std::string> After(const std::vector<std::string>& log, const std::string& label) {
  std::vector<std::string> values;
  for (const std::string& line : log) {
    // Only the first word after the label is kept, and values come in log order, so a caller can
    // index the result by dimension, as in "Eigenvalue Estimate" lines one per dimension.
    if (line.starts_with(label)) values.push_back(Words(line.substr(label.size()))[0]);
  }
  return values;
}

std::string Sha256sum(const ProgramRun& run, const std::string& name) {
  // Runs the system sha256sum tool on the file inside the run's directory, with the path in single
  // quotes for the shell.
  std::FILE* pipe = ::popen(("sha256sum '" + (run.dir / name).string() + "'").c_str(), "r");
  char line[128] = {};
  // The tool's first output line starts with the 64 hex characters of the digest, followed by the
  // file name, which is cut off below.
  const bool read = pipe && std::fgets(line, sizeof line, pipe);
  if (pipe) ::pclose(pipe);
  // If popen fails or nothing is read, the empty string comes back, which the document's hash will
  // not equal.
  return read ? std::string(line, 64) : "";
}

// The first day of a period from the csv's date fields ("1990", "1990, 2", "1995/3/1").
std::string FirstDayOf(char interval, const std::vector<std::string>& fields) {
  char text[48];
  // stoi reads only the leading digits, so a daily field such as "1995/3/1" gives 1995 here too.
  const int year = std::stoi(fields[0]);
  switch (interval) {
    // Monthly rows hold year and month in two fields: "1990" and "2" give 1990-02-01.
    case 'm': std::snprintf(text, sizeof text, "%04d-%02d-01", year, std::stoi(fields[1])); break;
    case 'q':
      // Quarter q begins in month (q - 1) * 3 + 1, so quarter 3 of 1995 gives 1995-07-01.
      std::snprintf(text, sizeof text, "%04d-%02d-01", year, (std::stoi(fields[1]) - 1) * 3 + 1);
      break;
    case 'd': {
      int y = 0, m = 0, d = 0;
      // Daily dates sit in one field as year/month/day, so "1995/3/1" gives 1995-03-01.
      std::sscanf(fields[0].c_str(), "%d/%d/%d", &y, &m, &d);
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
      break;
    }
    // Every other interval, annual included, uses the first of January of the year.
    default: std::snprintf(text, sizeof text, "%04d-01-01", year); break;
  }
  return text;
}

std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  // Splits on every comma with no quote handling and strips each field's leading spaces, so "1990,
  // 2" yields "1990" and "2".
  for (std::string f; std::getline(in, f, ',');) {
    fields.push_back(f.substr(f.find_first_not_of(' ')));
  }
  return fields;
}

// The estimation of the document against the series csv's lines (without
// header) and the log.
void CheckEstimation(const json& e, char interval, const std::vector<std::string>& csv,
                     const std::vector<std::string>& log) {
  const int dims = static_cast<int>(e["dimensions"].size());
  // Monthly, quarterly and 'o' rows carry two date fields before the Moods, the rest one; the Mood
  // of dimension d (from 0) is then field dateFields + d, so quarterly dimension 2 is field 3.
  const int dateFields = interval == 'm' || interval == 'q' || interval == 'o' ? 2 : 1;
  // The caller has removed the csv header, so row t is period t and the counts must match.
  ASSERT_EQ(e["window"]["periods"].get<std::size_t>(), csv.size());
  for (int d = 0; d < dims; ++d) {
    SCOPED_TRACE("dimension " + std::to_string(d + 1));
    const json& dim = e["dimensions"][d];
    const json& mood = dim["mood"];
    ASSERT_EQ(mood.size(), csv.size());
    for (std::size_t t = 0; t < csv.size(); ++t) {
      const std::vector<std::string> f = CsvFields(csv[t]);
      const std::string& field = f[static_cast<std::size_t>(dateFields + d)];
      // Compared as text at the csv's own precision, so both sides go through the same rounding.
      EXPECT_EQ(General(mood[t]["value"].get<double>()), field) << csv[t];
      EXPECT_EQ(mood[t]["first_day"], FirstDayOf(interval, f)) << csv[t];
    }
    // The iteration history, as the log has it.
    const auto history = Block(log, "Iteration History: Dimension  " + std::to_string(d + 1), 4);
    ASSERT_EQ(history.size(), dim["iterations"].size());
    for (std::size_t i = 0; i < history.size(); ++i) {
      const json& it = dim["iterations"][i];
      // Each log row is the iteration number, convergence to five decimals, then criterion,
      // reliability and both alphas to three.
      EXPECT_EQ(history[i], (std::vector<std::string>{
                                std::to_string(it["iteration"].get<int>()),
                                FixedSingle(it["convergence"], 5), FixedSingle(it["criterion"], 3),
                                FixedSingle(it["reliability"], 3),
                                FixedSingle(it["alpha_forward"], 3),
                                FixedSingle(it["alpha_backward"], 3)}));
    }
    // After yields one value per dimension in log order, so index d picks this dimension's line.
    EXPECT_EQ(After(log, "Eigenvalue Estimate")[d], Fixed(dim["variance"]["eigenvalue"], 2));
    EXPECT_EQ(After(log, "of maximum possible")[d], Fixed(dim["variance"]["maximum"], 2));
    // The document holds a fraction but the log a percentage: 0.4567 must read "45.67".
    EXPECT_EQ(After(log, "Variance Explained:")[d],
              Fixed(100 * dim["variance"]["explained"].get<double>(), 2));
    const std::string warning = "Warning: dimension " + std::to_string(d + 1);
    // A dimension counts as converged exactly when the log has no warning line for it.
    EXPECT_EQ(dim["converged"].get<bool>(), After(log, warning).empty());
  }
  // The loadings table, line by line in the log's order.
  const auto table = Block(log, "No.  Variable", 1);
  ASSERT_EQ(table.size(), e["loadings"].size());
  for (std::size_t i = 0; i < table.size(); ++i) {
    const json& l = e["loadings"][i];
    // With one dimension the log still prints a second loading column as 0.000, while the document
    // holds only one loading.
    EXPECT_EQ(table[i], (std::vector<std::string>{std::to_string(l["number"].get<int>()),
                                                  l["series"].get<std::string>(),
                                                  std::to_string(l["readings"].get<int>()),
                                                  FixedSingle(l["loading"][0], 3),
                                                  dims == 2 ? FixedSingle(l["loading"][1], 3)
                                                            : "0.000",
                                                  FixedSingle(l["mean"], 3),
                                                  Fixed(l["std_deviation"], 3)}));
  }
  // Scale and series count appear once in the log, so the first value after each label is used.
  EXPECT_EQ(After(log, "Mean:")[0], Fixed(e["scale"]["mean"], 2));
  EXPECT_EQ(After(log, "Std Deviation:")[0], Fixed(e["scale"]["std_deviation"], 2));
  EXPECT_EQ(After(log, "Number of Series:")[0], std::to_string(e["series"].get<int>()));
}

// The bands of the document's estimation against csv lines (without
// header) whose dimension d has its lower bound, upper bound and standard
// error in fields first + d * stride onwards, and against the log's bands
// section.
void CheckBands(const json& e, const json& options, const std::vector<std::string>& csv,
                std::size_t first, std::size_t stride, const std::vector<std::string>& log) {
  // Each list has one entry per dimension in log order, which lets index d match the document's
  // dimension d.
  const std::vector<std::string> used = After(log, "Replicates used:");
  const std::vector<std::string> leftOut = After(log, "Left out:");
  const std::vector<std::string> width = After(log, "Mean band width:");
  const std::size_t dims = e["dimensions"].size();
  ASSERT_EQ(used.size(), dims);
  for (std::size_t d = 0; d < dims; ++d) {
    SCOPED_TRACE("bands of dimension " + std::to_string(d + 1));
    const json& bands = e["dimensions"][d]["bands"];
    ASSERT_EQ(bands["periods"].size(), csv.size());
    for (std::size_t t = 0; t < csv.size(); ++t) {
      const std::vector<std::string> f = CsvFields(csv[t]);
      const json& period = bands["periods"][t];
      // Band periods must line up one to one with the Mood periods of the same dimension.
      EXPECT_EQ(period["period"], e["dimensions"][d]["mood"][t]["period"]);
      // With first 2 and stride 4, dimension 1's lower, upper and standard error are fields 2, 3
      // and 4, and dimension 2's lower bound is field 6.
      const std::size_t at = first + d * stride;
      EXPECT_EQ(General(period["lower"].get<double>()), f[at]) << csv[t];
      EXPECT_EQ(General(period["upper"].get<double>()), f[at + 1]) << csv[t];
      EXPECT_EQ(General(period["std_error"].get<double>()), f[at + 2]) << csv[t];
    }
    EXPECT_EQ(std::to_string(bands["used"].get<int>()), used[d]);
    EXPECT_EQ(std::to_string(bands["left_out"]["total"].get<int>()), leftOut[d]);
    // Used and left-out replicates together account for every requested one: 15 requested, 13
    // used, 2 left out.
    EXPECT_EQ(bands["used"].get<int>() + bands["left_out"]["total"].get<int>(),
              options["replicates"].get<int>());
    EXPECT_EQ(Fixed(bands["mean_width"].get<double>(), 3), width[d]);
  }
}

TEST(ResultsFiles, TheDocumentAgreesWithTheCsvAndTheLog) {
  // Each run pairs the interval letter the document must report with the options that select it.
  const struct {
    char interval;
    Args options;
  } runs[] = {
      {'a', {"-a", "a", "--from", "earliest", "--to", "latest", "-n", "2", "--smoothing", "on"}},
      {'q',
       {"-a", "q", "--from", "1995q1", "--to", "latest", "-n", "2", "--smoothing", "off",
        "--bootstrap", "15", "--seed", "4", "--level", "90"}},
      {'a',
       {"-a", "a", "--from", "earliest", "--to", "latest", "-n", "1", "--smoothing", "on",
        "--bootstrap", "12", "--resample", "readings"}},
      {'o',
       {"--multiple", "3", "--from", "earliest", "--to", "latest", "-n", "1", "--smoothing", "on"}},
      {'m', {"-a", "m", "--from", "1995-06", "--to", "2001-02", "-n", "1", "--smoothing", "off"}},
      {'q', {"-a", "q", "--from", "earliest", "--to", "latest", "-n", "2", "--smoothing", "off"}},
      {'d',
       {"-a", "d", "--from", "1997-01-01", "--to", "1998-06-30", "-n", "1", "--smoothing", "on"}},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(std::string(1, r.interval));
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    // These arguments come first in every run; command_line in the document must repeat the whole
    // list in this order.
    Args args = {"poll.txt", "--quiet", "-o", "out", "--json"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    run.RunWith(args, "");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
    const json doc = json::parse(run.Text("out.json"));
    EXPECT_EQ(doc["program"], "zlevo64");
    EXPECT_EQ(doc["command_line"].get<Args>(), args);
    EXPECT_EQ(doc["input"]["file"], "poll.txt");
    EXPECT_EQ(doc["input"]["kind"], "text");
    // The hash is taken from the copy in the run's directory, the file the program actually read.
    EXPECT_EQ(doc["input"]["sha256"], Sha256sum(run, "poll.txt"));
    EXPECT_TRUE(doc["columns"].is_null());
    EXPECT_EQ(doc["options"]["interval"], std::string(1, r.interval));
    const std::vector<std::string> log = run.Lines("out.log");
    // The log's fifth line carries the in-window count followed by this fixed phrase.
    EXPECT_EQ(std::to_string(doc["records"]["in_window"].get<int>()) + " records after date scan",
              log[4]);
    std::vector<std::string> csv = run.Lines("out.csv");
    // Dropping the header makes csv row t line up with period t.
    csv.erase(csv.begin());
    CheckEstimation(doc["estimation"], r.interval, csv, log);
    const json& bootstrap = doc["options"]["bootstrap"];
    // The bands csv exists only for bootstrap runs; without it the document must hold no bootstrap
    // options and no bands on any dimension.
    if (std::filesystem::exists(run.dir / "out-bands.csv")) {
      const std::vector<std::string> replicates = After(log, "Replicates:");
      ASSERT_EQ(replicates.size(), 1u);
      EXPECT_EQ(std::to_string(bootstrap["replicates"].get<int>()), replicates[0]);
      // The log's first word after "Resampled:" keeps its comma, "series,", when whole series are
      // resampled; anything else counts as readings.
      EXPECT_EQ(bootstrap["resample"], After(log, "Resampled:")[0] == "series," ? "series"
                                                                                 : "readings");
      EXPECT_EQ(std::to_string(bootstrap["seed"].get<std::uint64_t>()), After(log, "Seed:")[0]);
      EXPECT_EQ(General(bootstrap["level"].get<double>()), After(log, "Level:")[0]);
      std::vector<std::string> bands = run.Lines("out-bands.csv");
      bands.erase(bands.begin());
      // Here only quarterly rows carry two date fields; band columns start one field after the
      // dates and each dimension takes four fields.
      const std::size_t dates = r.interval == 'q' ? 2 : 1;
      CheckBands(doc["estimation"], bootstrap, bands, dates + 1, 4, log);
    } else {
      EXPECT_TRUE(bootstrap.is_null());
      for (const json& dim : doc["estimation"]["dimensions"]) EXPECT_TRUE(dim["bands"].is_null());
    }
    if (r.interval == 'o') {
      // With --multiple 3 the first period label spans three years, 1990-1992.
      EXPECT_EQ(doc["estimation"]["dimensions"][0]["mood"][0]["period"], "1990-1992");
    }
  }
}

TEST(ResultsFiles, TheDocumentCountsTheRecordsAndNamesTheColumns) {
  ProgramRun run;
  run.Bring("tests/data/input/r-write.csv", "r-write.csv");
  const Args args = {"r-write.csv", "-a", "a", "--from", "1995", "--to", "latest", "-s", "topic<3",
                     "-n", "1", "--smoothing", "on", "-o", "out", "--json"};
  run.RunWith(args, "");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  const json doc = json::parse(run.Text("out.json"));
  // Seven rows: one without a value, one without a date; of the other five,
  // four have a topic below 3 (row 6 has none).
  const json records = {{"read", 7},
                        {"skipped", 2},
                        {"skipped_by_reason",
                         {{{"field", "date"}, {"reason", "not_a_date"}, {"records", 1}},
                          {{"field", "value"}, {"reason", "not_a_number"}, {"records", 1}}}},
                        {"selected", 4},
                        {"without_unit", nullptr},
                        {"in_window", 4}};
  // The whole records object is compared, so an extra, missing or differently ordered reason entry
  // fails.
  EXPECT_EQ(doc["records"], records);
  // Columns map each role to the csv header name; unit is null because no --by was given.
  EXPECT_EQ(doc["columns"], json({{"label", "variable"}, {"date", "date"}, {"value", "value"},
                                  {"cases", "ncases"}, {"unit", nullptr}}));
  EXPECT_EQ(doc["options"]["selection"], "topic<3");
  EXPECT_EQ(doc["options"]["from"], "1995");
  EXPECT_EQ(doc["options"]["to"], "latest");
  EXPECT_EQ(doc["input"]["kind"], "csv");
}

TEST(ResultsFiles, APanelsDocumentAgreesWithItsCsvAndLog) {
  ProgramRun run;
  run.Bring("tests/data/panel/countries.csv", "countries.csv");
  run.RunWith({"countries.csv", "--quiet", "--by", "Country", "-a", "a", "--from", "earliest",
               "--to", "latest", "-s", "topic=1", "-n", "2", "--smoothing", "on", "-o", "out",
               "--json", "--shard", "1/1", "--bootstrap", "8", "--resample", "readings"},
              "");
  ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
  // The --shard 1/1 option adds the "-1-of-1" suffix to every output name.
  const json doc = json::parse(run.Text("out-1-of-1.json"));
  // The rows of topic 1, counted from the file: each inside its unit's own
  // window, but for those without a country.
  int rows = 0, selected = 0, withoutCountry = 0;
  for (const std::string& line : run.Lines("countries.csv")) {
    // The first line is the header; only rows ending in topic 1 count, and a row starting with a
    // comma has an empty country.
    if (rows++ == 0 || !line.ends_with(",1")) continue;
    ++selected;
    withoutCountry += line.starts_with(",");
  }
  // Read counts data rows, so the header is taken off the line count.
  EXPECT_EQ(doc["records"]["read"], rows - 1);
  EXPECT_EQ(doc["records"]["selected"], selected);
  EXPECT_EQ(doc["records"]["without_unit"], withoutCountry);
  EXPECT_EQ(withoutCountry, 1);
  // Rows without a country belong to no unit, so they are the only selected rows outside every
  // unit's window.
  EXPECT_EQ(doc["records"]["in_window"], selected - withoutCountry);
  EXPECT_EQ(doc["columns"]["unit"], "country");
  EXPECT_EQ(doc["panel"]["units_in_all"], 3);
  EXPECT_EQ(doc["options"]["shard"], 1);
  const json& units = doc["panel"]["units"];
  ASSERT_EQ(units.size(), 3u);
  const std::string log = run.Text("out-1-of-1.log");
  std::map<std::string, std::vector<std::string>> csv;
  for (const std::string& line : run.Lines("out-panel-1-of-1.csv")) {
    // Panel csv lines start with the unit name and ", "; the rest of each line becomes that unit's
    // own csv row, and lines without ", " are dropped.
    const std::size_t comma = line.find(", ");
    if (comma != std::string::npos) csv[line.substr(0, comma)].push_back(line.substr(comma + 2));
  }
  for (const json& unit : units) {
    const std::string name = unit["unit"];
    SCOPED_TRACE(name);
    // Newlines on both sides make the heading match only as a whole line, so "Unit 1 of 3: A"
    // cannot match inside a longer name.
    const std::string heading = "\nUnit " + std::to_string(unit["number"].get<int>()) + " of 3: " +
                                name + "\n";
    const std::size_t at = log.find(heading);
    ASSERT_NE(at, std::string::npos);
    if (!unit["estimated"]) {
      // For an unestimated unit, the line right after its heading must be exactly the reason
      // sentence.
      EXPECT_EQ(log.substr(at + heading.size(), log.find('\n', at + heading.size()) - at -
                                                    heading.size()),
                "Not estimated: " + unit["reason"].get<std::string>() + ".");
      EXPECT_TRUE(unit["estimation"].is_null());
      EXPECT_EQ(csv.count(name), 0u);
      continue;
    }
    // The unit's part of the log is a log of its own.
    std::size_t end = log.find("\nUnit ", at + heading.size());
    end = std::min(end, log.find("\n\nSummary of the units"));
    std::vector<std::string> part;
    std::istringstream lines(log.substr(at + heading.size(), end - at - heading.size()));
    for (std::string line; std::getline(lines, line);) part.push_back(line);
    // Every unit is estimated on annual dates, so one date field precedes the Moods.
    CheckEstimation(unit["estimation"], 'a', csv[name], part);
    // The band columns follow the year and the two Moods.
    CheckBands(unit["estimation"], doc["options"]["bootstrap"], csv[name], 3, 3, part);
  }
}

TEST(ResultsFiles, TheLoadingsCsvIsTheLogsTable) {
  // One and two dimensions are both run, so the second loading column is checked filled and as
  // zeros.
  const Args dims[] = {{"-n", "1"}, {"-n", "2"}};
  for (const Args& n : dims) {
    SCOPED_TRACE(n[1]);
    ProgramRun run;
    run.Bring("examples/poll.txt", "poll.txt");
    Args args = {"poll.txt", "--quiet", "-a", "a", "--from", "earliest", "--to", "latest",
                 "--smoothing", "on", "-o", "out", "--loadings"};
    args.insert(args.end(), n.begin(), n.end());
    run.RunWith(args, "");
    ASSERT_EQ(run.status, 0) << run.Text("screen.txt");
    const std::vector<std::string> csv = run.Lines("out-loadings.csv");
    const auto table = Block(run.Lines("out.log"), "No.  Variable", 1);
    // The csv has one header line more than the log's table.
    ASSERT_EQ(csv.size(), table.size() + 1);
    // The header names both loading columns even with one dimension.
    EXPECT_EQ(csv[0], "No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation");
    for (std::size_t i = 0; i < table.size(); ++i) {
      std::vector<std::string> f;
      std::istringstream in(csv[i + 1]);
      for (std::string field; std::getline(in, field, ',');) f.push_back(field);
      ASSERT_EQ(f.size(), 7u) << csv[i + 1];
      EXPECT_EQ(table[i],
                (std::vector<std::string>{f[0], f[1], f[2], Fixed(std::stof(f[3]), 3),
                                          Fixed(std::stof(f[4]), 3), Fixed(std::stof(f[5]), 3),
                                          Fixed(std::stod(f[6]), 3)}));
    }
    // Even with --quiet the screen names the loadings file written.
    EXPECT_NE(run.Text("screen.txt").find("Output loadings file is: out-loadings.csv"),
              std::string::npos);
  }
}

}  // namespace
