// A case selection of many comparisons, from the typed line to the kept
// readings: the conversion into postfix order, the parsing of every
// comparison, the columns they name, and the deciding of 1,000 cases. A
// line of 100,000 comparisons ("topic=1 or subtopic=2 or ...", 1.1 MB) once
// took 57 s; the time must grow in proportion to the line (compare the
// arguments 10,000 and 100,000).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "zlevo/select.h"

namespace {

constexpr int kCases = 1000;

std::string Line(int comparisons) {
  std::string line;
  for (int c = 0; c < comparisons; ++c) {
    if (c > 0) line += c % 50 == 0 ? " and " : " or ";
    line += (c % 2 ? "subtopic=" : "topic=") + std::to_string(c % 97);
  }
  return line;
}

struct File {
  std::vector<std::string> columns = {"", "varname", "date", "value", "topic", "subtopic"};
  std::vector<zlevo::Reading> readings;
  std::vector<float> caseDays;
  zlevo::CaseValues values;
};

// Cases 1..kCases, one reading each, with made-up topics.
const File& MadeUpFile() {
  static const File file = [] {
    File f;
    f.readings.resize(kCases);
    f.caseDays.assign(kCases + 1, 36526.0f);
    f.values.cases = kCases;
    f.values.columns = {4, 5};
    f.values.values.assign(2, std::vector<float>(kCases + 1, 0.0f));
    for (int i = 1; i <= kCases; ++i) {
      f.readings[i - 1].varname = std::string(1, 's') + std::to_string(i % 7);
      f.readings[i - 1].caseNo = i;
      f.values.values[0][i] = static_cast<float>(i % 101);
      f.values.values[1][i] = static_cast<float>(i % 89);
    }
    return f;
  }();
  return file;
}

// The typed line to a condition whose columns are known.
void SelectionConversion(benchmark::State& state) {
  const std::string line = Line(static_cast<int>(state.range(0)));
  const File& file = MadeUpFile();
  for (auto _ : state) {
    const zlevo::Expected<zlevo::Condition> condition = zlevo::ParseCondition(line);
    if (!condition || zlevo::UnknownColumn(*condition, file.columns)) {
      state.SkipWithError("the condition is refused");
      return;
    }
    benchmark::DoNotOptimize(zlevo::ConditionColumns(*condition, file.columns));
  }
  state.counters["line_bytes"] = static_cast<double>(line.size());
}

// Every case decided by the condition, the kept readings collected.
void SelectionDecision(benchmark::State& state) {
  const std::string line = Line(static_cast<int>(state.range(0)));
  const File& file = MadeUpFile();
  const zlevo::Condition condition = *zlevo::ParseCondition(line);
  const std::vector<int> named = zlevo::ConditionColumns(condition, file.columns);
  std::size_t kept = 0;
  for (auto _ : state) {
    kept = zlevo::KeepSelectedCases(file.readings, file.caseDays, condition, named, file.values)
               .readings.size();
  }
  state.counters["cases"] = kCases;
  state.counters["kept_cases"] = static_cast<double>(kept);
}

}  // namespace

BENCHMARK(SelectionConversion)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectionDecision)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
