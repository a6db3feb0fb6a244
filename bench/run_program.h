// The built program run as a user starts it, in a child process: wall time
// and peak memory of the whole run.
#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct RunResult {
  double seconds = 0.0;
  double peakMegabytes = 0.0;
  int status = -1;
};

// Where generated inputs are kept between runs: build/bench-inputs.
const std::filesystem::path& InputFolder();

// Runs the program in a work folder of this process (removed when it ends)
// on a copy of `input`, so the outputs land beside the copy: with `answers`
// on standard input after the input's name (a dialog run), or with the
// copy's name and `args` on the command line.
RunResult RunProgram(const std::filesystem::path& input, const std::string& answers);
RunResult RunProgramWith(const std::filesystem::path& input, const std::vector<std::string>& args);

// Times `run` once per iteration as the benchmark's manual time, with the
// last run's peak memory as a counter; a run that does not complete fails
// the benchmark.
void MeasureRuns(benchmark::State& state, const std::function<RunResult()>& run);
