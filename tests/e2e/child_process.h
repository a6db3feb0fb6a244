// Runs the built program as a child process under a time limit, its screen
// read through a pipe: a hang is killed and reported, a crash shows as the
// signal that ended it, and a test can stop reading the screen to hold the
// child at a point of its run.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct ChildOptions {
  // The largest file the child may write, in bytes (RLIMIT_FSIZE); a write
  // beyond it fails as on a full disk. Negative: no limit.
  long long fileSizeLimit = -1;
  // The screen pipe is shrunk to this many bytes when positive (Linux), so a
  // child whose screen is not read stops early.
  int pipeSize = 0;
  // Command-line arguments of the program.
  std::vector<std::string> args;
};

class Child {
 public:
  // Starts the program in `dir` with `answers` on standard input, a fresh
  // home folder dir/home and a USER without a folder under /Users.
  Child(const std::filesystem::path& dir, const std::string& answers, ChildOptions options = {}) {
    std::filesystem::remove_all(dir / "home");
    std::filesystem::create_directory(dir / "home");
    const std::filesystem::path answerFile = dir / "answers.txt";
    { std::ofstream(answerFile, std::ios::binary) << answers; }
    const std::string home = (dir / "home").string();
    const std::string folder = dir.string();

    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
#ifdef F_SETPIPE_SZ
    if (options.pipeSize > 0) ::fcntl(fds[1], F_SETPIPE_SZ, options.pipeSize);
#endif
    pid_ = ::fork();
    if (pid_ == 0) {
      const int input = ::open(answerFile.c_str(), O_RDONLY);
      if (input < 0 || ::dup2(input, 0) < 0 || ::dup2(fds[1], 1) < 0 || ::dup2(fds[1], 2) < 0 ||
          ::chdir(folder.c_str()) != 0) {
        ::_exit(126);
      }
      ::setenv("HOME", home.c_str(), 1);
      ::setenv("USER", "zlevo-e2e-nobody", 1);
      if (options.fileSizeLimit >= 0) {
        // The write that passes the limit fails with an error instead of
        // ending the program.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit),
                           static_cast<rlim_t>(options.fileSizeLimit)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
      }
      std::vector<char*> argv = {const_cast<char*>(ZLEVO_BINARY)};
      for (std::string& arg : options.args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(ZLEVO_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    screenFd_ = fds[0];
    if (pid_ < 0) Close();
  }

  ~Child() {
    if (running()) Kill();
    Close();
  }

  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() const { return pid_ > 0 && !ended_; }
  pid_t pid() const { return pid_; }

  // Reads the screen until it holds `marker`, the child has ended or
  // `seconds` have passed; true when the marker showed.
  bool ReadUntil(const std::string& marker, double seconds) {
    const auto deadline = Deadline(seconds);
    while (screen_.find(marker) == std::string::npos) {
      if (!ReadSome(deadline)) return screen_.find(marker) != std::string::npos;
    }
    return true;
  }

  // Reads the screen until the child ends; when `seconds` pass first the
  // child is killed and false returned.
  bool Finish(double seconds) {
    const auto deadline = Deadline(seconds);
    while (ReadSome(deadline)) {
    }
    if (screenFd_ >= 0 && Clock::now() >= deadline) {
      timedOut_ = true;
      Kill();
      return false;
    }
    Reap();
    return true;
  }

  void Kill() {
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    Reap();
  }

  const std::string& screen() const { return screen_; }
  bool timedOut() const { return timedOut_; }
  // The exit status when the child exited, -1 when a signal ended it.
  int status() const { return status_; }
  // The signal that ended the child, 0 when it exited.
  int signal() const { return signal_; }

 private:
  using Clock = std::chrono::steady_clock;

  static Clock::time_point Deadline(double seconds) {
    return Clock::now() +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }

  // Reads what the screen holds; false at its end or when the deadline has passed.
  bool ReadSome(Clock::time_point deadline) {
    if (screenFd_ < 0) return false;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd p{screenFd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
    if (ready <= 0) return ready < 0 && errno == EINTR;
    char buffer[65536];
    const ssize_t got = ::read(screenFd_, buffer, sizeof buffer);
    if (got <= 0) {
      Close();
      return false;
    }
    screen_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  void Reap() {
    if (!running()) return;
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    if (WIFEXITED(raw)) status_ = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) signal_ = WTERMSIG(raw);
  }

  void Close() {
    if (screenFd_ >= 0) ::close(screenFd_);
    screenFd_ = -1;
  }

  pid_t pid_ = -1;
  int screenFd_ = -1;
  bool ended_ = false;
  bool timedOut_ = false;
  int status_ = -1;
  int signal_ = 0;
  std::string screen_;
};
