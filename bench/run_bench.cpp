// Whole runs, from reading the input to writing the csv, as a user starts
// them: the built program in a child process, its answers on standard
// input. Reports wall time per run and the child's peak memory.
//
// The text inputs come from tools/make-bench-inputs.py (run once into
// build/bench-inputs when missing); the 500,000-record Stata file is written
// here in the binary-header layout (release 114).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "run_program.h"

namespace fs = std::filesystem;

namespace {

void MakeTextInputs() {
  // The script writes bench-e.txt last.
  if (fs::exists(InputFolder() / "bench-e.txt")) return;
  const std::string command = "python3 " + std::string(ZLEVO_SOURCE_DIR) +
                              "/tools/make-bench-inputs.py " + InputFolder().string() +
                              " > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make the inputs");
}

void PutLE(std::ofstream& f, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// 500,000 records of 250 series over 20 years, columns varname (str8),
// date (long, Stata days), value (float) and n (int).
void MakeStataInput(const fs::path& path) {
  if (fs::exists(path)) return;
  const int K = 4;
  const std::int32_t N = 500000;
  std::ofstream f(path, std::ios::binary);
  f.put(114);
  f.put(2);  // least significant byte first
  f.put(1);
  f.put(0);
  PutLE(f, K, 2);
  PutLE(f, N, 4);
  f << std::string(99, '\0');
  const unsigned char types[K] = {8, 253, 254, 252};
  for (unsigned char t : types) f.put(static_cast<char>(t));
  for (const char* name : {"varname", "date", "value", "n"}) {
    std::string field(33, '\0');
    std::memcpy(field.data(), name, std::strlen(name));
    f << field;
  }
  f << std::string(2 * (K + 1), '\0') << std::string(49 * K, '\0')
    << std::string(33 * K, '\0') << std::string(81 * K, '\0');
  f << std::string(5, '\0');  // no expansion fields
  std::mt19937 rng(4);
  std::vector<float> levels(250);
  for (float& level : levels) level = 20.0f + 60.0f * static_cast<float>(rng() % 1000) / 1000.0f;
  for (std::int32_t r = 0; r < N; ++r) {
    const int v = static_cast<int>(rng() % 250);
    const int month = static_cast<int>(rng() % 240);
    const std::int32_t stataDay = 14610 + month * 30 + static_cast<std::int32_t>(rng() % 28);
    char label[9] = {};
    std::snprintf(label, sizeof label, "r%03d", v + 1);
    f.write(label, 8);
    PutLE(f, static_cast<std::uint32_t>(stataDay), 4);
    float value = levels[static_cast<std::size_t>(v)] + 5.0f * std::sin(static_cast<float>(month)) +
                  3.0f * static_cast<float>(rng() % 1000) / 1000.0f;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    PutLE(f, bits, 4);
    PutLE(f, 500 + rng() % 1500, 2);
  }
}

void WholeRun(benchmark::State& state, const char* file, const char* answers) {
  MakeTextInputs();
  fs::path input = InputFolder() / file;
  if (input.extension() == ".dta") MakeStataInput(input);
  MeasureRuns(state, [&] { return RunProgram(input, answers); });
}

// Answers after the file name: interval, [selection], both dates accepted,
// dimensions, smoothing, root accepted.
BENCHMARK_CAPTURE(WholeRun, a_monthly, "bench-a.txt", "m\ny\ny\n1\ny\ny\n")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WholeRun, b_daily, "bench-b.txt", "d\ny\ny\n1\ny\ny\n")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WholeRun, c_yearly, "bench-c.txt", "a\ny\ny\n1\ny\ny\n")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WholeRun, d_500k_text, "bench-d.txt", "m\ny\ny\n1\ny\ny\n")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(WholeRun, d_500k_stata, "bench-d.dta", "m\nn\ny\ny\n1\ny\ny\n")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
// Many labels over a long daily window: the peak follows the 40 series
// kept, not the 61,000 labels read once.
BENCHMARK_CAPTURE(WholeRun, e_many_labels, "bench-e.txt", "d\ny\ny\n1\ny\ny\n")
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
