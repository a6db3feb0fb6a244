// The R package's tests compare mood() with fixtures committed beside its
// scenario table (r/tests/testthat/fixtures): for every scenario the
// program's csv and log, and the library's numbers in full. This test makes
// them afresh and fails when the committed ones differ, so they cannot go
// stale; with ZLEVO_UPDATE_R_FIXTURES=1 it writes them instead.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "e2e/program_run.h"
#include "zlevo/zlevo.h"

namespace {

// Every file this test reads or writes, scenarios.tsv included, sits here. The folder is rooted at
// ZLEVO_SOURCE_DIR, so the test finds it from whatever folder it runs in.
const std::filesystem::path kFixtures =
    std::filesystem::path(ZLEVO_SOURCE_DIR) / "r" / "tests" / "testthat" / "fixtures";

// One line of scenarios.tsv: the program's answers for one run.
struct Scenario {
  std::string name, input;
  // This is the interval letter as LayOutPeriods and --interval take it. Only 'o' makes the
  // program get --multiple instead of --interval.
  char interval = 'a';
  // The program sees this only when interval is 'o'. The library call in RunLibrary always gets
  // it.
  int multiple = 1;
  std::string from, to;  // yyyy-mm-dd, or "-" for the data's own
  int dimensions = 1;
  // This is true only when the tsv field reads exactly "on". Any other text means off.
  bool smoothing = true;
};

// Blank lines and lines starting with '#' are skipped. A missing file yields no scenarios, which
// the test's ASSERT_GE then stops on.
std::vector<Scenario> Scenarios() {
  std::ifstream file(kFixtures / "scenarios.tsv");
  std::vector<Scenario> scenarios;
  // The header is the first line that is neither blank nor a comment, so comments may stand above
  // it.
  bool header = true;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (header) {
      header = false;
      continue;
    }
    std::vector<std::string> f;
    std::istringstream fields(line);
    // Splitting with getline on tab drops a trailing empty field. A line ending in a tab therefore
    // gives one field fewer.
    for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
    // Fields past the eighth are ignored. A short line is reported as a failure, but the scenarios
    // after it still run.
    if (f.size() < 8) {
      ADD_FAILURE() << "scenario line with fewer than 8 fields: " << line;
      continue;
    }
    // f[2].at(0) throws on an empty interval field, and std::stoi throws on a field that is not a
    // number. Either way the test ends with an exception rather than a mismatch.
    scenarios.push_back({f[0], f[1], f[2].at(0), std::stoi(f[3]), f[4], f[5], std::stoi(f[6]),
                         f[7] == "on"});
  }
  return scenarios;
}

zlevo::Date ParseDate(const std::string& iso) {
  zlevo::Date d;
  // A date that does not give three numbers is recorded as a failure. The fields sscanf did not
  // fill keep the values Date starts with.
  EXPECT_EQ(std::sscanf(iso.c_str(), "%d-%d-%d", &d.year, &d.month, &d.day), 3) << iso;
  return d;
}

// A window end as --from and --to take it: in the interval's own terms.
std::string ProgramDate(const std::string& iso, char interval, const char* dataOwn) {
  // dataOwn is "earliest" or "latest", the words the program takes for the data's own first or
  // last date.
  if (iso == "-") return dataOwn;
  const zlevo::Date d = ParseDate(iso);
  switch (interval) {
    case 'd': return iso;
    // For example, 2001-05-10 gives "2001-05".
    case 'm': return iso.substr(0, 7);
    // For example, 2001-05-10 has month 5; (5 - 1) / 3 + 1 = 2, which gives "2001q2".
    case 'q': return std::to_string(d.year) + "q" + std::to_string((d.month - 1) / 3 + 1);
    // Annual, multi-year ('o') and any other letter take the bare year: 2001-05-10 gives "2001".
    default: return std::to_string(d.year);
  }
}

std::vector<std::string> ProgramArguments(const Scenario& s, const std::string& input) {
  // The input comes first, followed by --quiet and then the interval choice.
  std::vector<std::string> args{input, "--quiet"};
  if (s.interval == 'o') {
    args.insert(args.end(), {"--multiple", std::to_string(s.multiple)});
  } else {
    args.insert(args.end(), {"--interval", std::string(1, s.interval)});
  }
  // --root is the scenario's name, so the program's files come out as <name>.csv and <name>.log,
  // the names the test reads back.
  args.insert(args.end(), {"--from", ProgramDate(s.from, s.interval, "earliest"), "--to",
                           ProgramDate(s.to, s.interval, "latest"), "--dimensions",
                           std::to_string(s.dimensions), "--smoothing",
                           s.smoothing ? "on" : "off", "--root", s.name});
  return args;
}

std::string G(const char* format, double x) {
  char buffer[64];
  // A 64-byte buffer holds any %.17g or %.9g text of a double, whose longest form is about two
  // dozen characters.
  std::snprintf(buffer, sizeof buffer, format, x);
  return buffer;
}
std::string G17(double x) { return G("%.17g", x); }
// The float is widened to double before printing. The widening is exact, so nine digits of the
// double are nine digits of the float.
std::string G9(float x) { return G("%.9g", static_cast<double>(x)); }

// Every number mood() returns, printed so that it reads back to the same
// bits: doubles with 17 digits, floats with 9.
std::string ExactText(const zlevo::Estimation& e, const zlevo::PeriodLayout& layout) {
  std::ostringstream o;
  const std::size_t dims = e.dimensions.size();
  // Mood vectors keep an unused entry 0, so t runs from 1 to nperiods. Each line holds every
  // dimension's value for that one period.
  for (int t = 1; t <= layout.nperiods; ++t) {
    o << "mood " << zlevo::PeriodLabel(layout, t);
    for (const zlevo::DimensionResult& d : e.dimensions) {
      o << " " << G17(d.mood[static_cast<std::size_t>(t)]);
    }
    o << "\n";
  }
  // Series are listed in the ranking the report uses, not in file order. LoadingsOrder numbers
  // them from 1, hence the - 1.
  for (int v : zlevo::LoadingsOrder(e)) {
    const zlevo::SeriesResult& s = e.series[static_cast<std::size_t>(v) - 1];
    o << "loading " << s.label << " " << s.cases;
    // Index p runs over all dimensions. Each series' loading vector must therefore hold at least
    // as many entries as the estimation has dimensions.
    for (std::size_t p = 0; p < dims; ++p) o << " " << G9(s.loading[p]);
    o << " " << G17(s.mean) << " " << G17(s.stdev) << "\n";
  }
  o << "scale " << G17(e.wtmean) << " " << G17(e.wtstd) << "\n";
  for (std::size_t p = 0; p < dims; ++p) {
    const zlevo::DimensionResult& d = e.dimensions[p];
    o << "dimension " << p + 1 << " " << (d.converged ? "converged" : "not-converged") << " "
      << G17(d.variance.eigenvalue) << " " << G17(d.variance.maximum) << " "
      << G17(d.variance.explained) << "\n";
    // Every recorded iteration of the dimension gets its own line, so a change in the number of
    // iterations shows in the text as well as in the values.
    for (const zlevo::IterRecord& r : d.history) {
      o << "iteration " << p + 1 << " " << r.iterNo << " " << G17(r.convergence) << " "
        << G9(r.crit) << " " << G9(r.reliability) << " " << G9(r.alphaFwd) << " "
        << G9(r.alphaBwd) << "\n";
    }
  }
  return o.str();
}

struct LibraryRun {
  // All three strings stay empty when any library step fails, after that failure has been
  // recorded.
  std::string csv, log, exact;
};

// The scenario through the public library, as a program of its own would
// call it: read, lay out, pool, estimate, write.
LibraryRun RunLibrary(const Scenario& s, const std::string& inputName) {
  // The library reads the file from the source tree, while the program got a copy under its bare
  // name. inputName carries that bare name, so both logs name the same file.
  const std::string path = (std::filesystem::path(ZLEVO_SOURCE_DIR) / s.input).string();
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadFile(path, CurrentYear());
  if (!read) {
    ADD_FAILURE() << read.error().message;
    return {};
  }
  // A "-" end takes the data's own earliest or latest serial day, just as "earliest" and "latest"
  // do for the program.
  const zlevo::Date from =
      s.from == "-" ? zlevo::DateOfSerialDay(read->earliest) : ParseDate(s.from);
  const zlevo::Date to = s.to == "-" ? zlevo::DateOfSerialDay(read->latest) : ParseDate(s.to);
  const zlevo::Expected<zlevo::PeriodLayout> layout =
      zlevo::LayOutPeriods(s.interval, s.multiple, from, to);
  if (!layout) {
    ADD_FAILURE() << layout.error().message;
    return {};
  }
  const zlevo::PeriodTable table = zlevo::Aggregate(read->readings, *layout);
  zlevo::EstimateOptions options;
  options.dimensions = s.dimensions;
  options.smoothing = s.smoothing;
  const zlevo::Expected<zlevo::Estimation> e = zlevo::Estimate(table, options);
  if (!e) {
    ADD_FAILURE() << e.error().message;
    return {};
  }
  LibraryRun run;
  std::ostringstream csv, log;
  zlevo::WriteSeries(csv, *e, *layout);
  zlevo::RunInfo info;
  info.inputName = inputName;
  // The log is the header followed by each dimension's section from 1 to dimensions, in that
  // order, as the program's log must match.
  zlevo::WriteHeader(log, zlevo::ReportTo::kLog, info, *layout, table, s.smoothing);
  for (int p = 1; p <= s.dimensions; ++p) zlevo::WriteDimension(log, zlevo::ReportTo::kLog, *e, p);
  return {csv.str(), log.str(), ExactText(*e, *layout)};
}

std::string FileText(const std::filesystem::path& path) {
  // The file is read in binary mode, so line ends are compared byte for byte. A missing fixture
  // reads as an empty string.
  std::ifstream file(path, std::ios::binary);
  std::stringstream all;
  all << file.rdbuf();
  return all.str();
}

TEST(RPackage, CommittedFixturesAreWhatTheProgramAndTheLibraryMakeToday) {
  // Only the variable's presence counts, so any value, "0" or empty included, turns on update
  // mode.
  const bool update = std::getenv("ZLEVO_UPDATE_R_FIXTURES") != nullptr;
  const std::vector<Scenario> scenarios = Scenarios();
  ASSERT_GE(scenarios.size(), 1u);
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // The program runs on the file under its bare name, and the library is told the same name for
    // its log header.
    const std::string input = std::filesystem::path(s.input).filename().string();
    ProgramRun program;
    program.Bring(s.input, input);
    program.RunWith(ProgramArguments(s, input), "");
    // A program failure stops the whole test, so the scenarios after it go unchecked until it runs
    // cleanly.
    ASSERT_EQ(program.status, 0) << program.Text("screen.txt") << program.Text("errors.txt");
    const LibraryRun library = RunLibrary(s, input);

    // The program is the library: its files are what the calls above write.
    EXPECT_EQ(program.Text(s.name + ".csv"), library.csv);
    EXPECT_EQ(program.Text(s.name + ".log"), library.log);

    // The .csv and .log fixtures come from the program's own files. The .exact fixture comes from
    // the library run alone.
    const std::pair<std::string, std::string> fixtures[] = {
        {s.name + ".csv", program.Text(s.name + ".csv")},
        {s.name + ".log", program.Text(s.name + ".log")},
        {s.name + ".exact", library.exact}};
    for (const auto& [file, made] : fixtures) {
      // In update mode the fixtures are overwritten without being compared, but the
      // program-against-library checks above still run.
      if (update) {
        std::ofstream(kFixtures / file, std::ios::binary) << made;
        continue;
      }
      // A fixture that was never written reads as empty and so counts as stale, unless the made
      // text is empty too.
      EXPECT_EQ(FileText(kFixtures / file), made)
          << file << " is stale: ZLEVO_UPDATE_R_FIXTURES=1 build/release/tests/test_r_package "
          << "writes it afresh";
    }
  }
}

}  // namespace
