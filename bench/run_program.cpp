/*
 * Runs the built program as a child process inside a work folder owned by this process. The input
 * is copied into that folder, and answers arrive either as a file on standard input or as
 * arguments. Spawn records the wall time, peak memory and exit status of each run. MeasureRuns
 * hands each time to the benchmark as manual time and reports the last run.
 */
#include "run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The folder of this benchmark process's runs, removed when it ends.
struct WorkFolder {
  // Naming the folder by process id keeps concurrent benchmark processes apart.
  fs::path path = fs::temp_directory_path() / ("zlevo-bench-" + std::to_string(getpid()));
  WorkFolder() { fs::create_directories(path); }
  ~WorkFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

const fs::path& Work() {
  // Created on first use; its destructor removes the folder when the process exits.
  static const WorkFolder folder;
  return folder.path;
}

fs::path CopyIn(const fs::path& input) {
  const fs::path copy = Work() / input.filename();
  // Copied once per process, so later runs reuse the first copy.
  if (!fs::exists(copy)) fs::copy_file(input, copy);
  // No remembered file: a dialog run is asked for its input by name.
  fs::remove(Work() / "LastFile.txt");
  return copy;
}

RunResult Spawn(const fs::path& stdinFile, std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard input comes from the given file; the program's output and errors are discarded.
  posix_spawn_file_actions_addopen(&actions, 0, stdinFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // A minimal environment, with HOME in the work folder, where CopyIn clears LastFile.txt.
  std::vector<std::string> envText = {"HOME=" + Work().string(), "USER=zlevo-bench-nobody",
                                      "PATH=/usr/bin:/bin"};
  std::vector<char*> env;
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  std::string program = ZLEVO_BINARY;
  // These pointers stay valid because program and the by-value args outlive the spawn.
  std::vector<char*> argv = {program.data()};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  RunResult result;
  // If spawning fails, nothing is waited for and the result stays default-constructed.
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data()) == 0) {
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // On Linux ru_maxrss is in kilobytes.
    result.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    // A child ended by a signal reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return result;
}

}  // namespace

const fs::path& InputFolder() {
  static const fs::path folder = fs::path(ZLEVO_SOURCE_DIR) / "build" / "bench-inputs";
  return folder;
}

RunResult RunProgram(const fs::path& input, const std::string& answers) {
  const fs::path copy = CopyIn(input);
  const fs::path answerFile = Work() / "answers.txt";
  // The first answer is the input's name, followed by the caller's answers.
  std::ofstream(answerFile) << copy.string() << "\n" << answers;
  return Spawn(answerFile, {});
}

RunResult RunProgramWith(const fs::path& input, const std::vector<std::string>& args) {
  const fs::path copy = CopyIn(input);
  std::vector<std::string> all = {copy.string()};
  all.insert(all.end(), args.begin(), args.end());
  return Spawn("/dev/null", all);
}

void MeasureRuns(benchmark::State& state, const std::function<RunResult()>& run) {
  RunResult last;
  for (auto _ : state) {
    last = run();
    state.SetIterationTime(last.seconds);
  }
  // Only the last run's status is checked, and the peak is taken from that run.
  if (last.status != 0) state.SkipWithError("the run did not complete");
  state.counters["peak_MB"] = last.peakMegabytes;
}
