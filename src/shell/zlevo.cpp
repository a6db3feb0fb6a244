#include "shell/zlevo.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "shell/answer_lines.h"
#include "shell/console.h"
#include "shell/data_in.h"
#include "shell/exit_status.h"
#include "shell/set_options.h"
#include "shell/typed_name.h"

namespace {

constexpr const char* kInputEnded = "\nInput ended while waiting for an answer.\n";

// How far the line-end probe looks before giving up.
constexpr int kProbeChars = 10240;

}  // namespace

std::string LastFilePath(const Environment& env) {
  if (!env.user.empty()) {
    const std::string folder = "/Users/" + env.user;
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return folder + "/LastFile.txt";
  }
  if (!env.home.empty()) return env.home + "/LastFile.txt";
  return {};
}

int testMac(RunState& state) {
  std::FILE* file = std::fopen(state.inFileName.c_str(), "rb");
  if (file == nullptr) return 1;
  std::setvbuf(file, nullptr, _IOFBF, kProbeChars);
  for (int n = 0; n < kProbeChars; ++n) {
    const int c = std::fgetc(file);
    if (c == EOF) break;
    if (c == '\n') {
      state.opSys = "Mac OS X";
      break;
    }
    if (c == '\r') {
      state.opSys = std::fgetc(file) == '\n' ? "Windows" : "Mac OS X";
      break;
    }
  }
  std::fclose(file);
  return 0;
}

namespace {

// Whether the file opens for reading; errno says why not. (A Stata file is
// read whole later; its name is tried first, as a text file's is.)
bool CanOpen(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Why the input file could not be opened, naming it as it was tried and,
// when that differs, as it was typed.
void OpenFailed(const std::string& tried, const std::string& typed, int error, std::ostream& out) {
  out << "Open failed: ";
  if (tried.empty()) {
    out << "no file name was given\n";
    return;
  }
  out << tried;
  if (typed != tried) out << " (typed as " << typed << ")";
  out << ": " << std::strerror(error) << "\n";
}

int Converse(RunState& state, std::istream& in, std::ostream& out, const Environment& env) {
  out << "\n\n\nZlevo64 for Macintosh\n\n";

  // An input named on the command line is not offered, asked or remembered:
  // a scripted run leaves the note of the console runs alone.
  const bool named = state.script.input.has_value();
  if (named) state.inFileName = *state.script.input;
  const std::string notePath = named ? std::string() : LastFilePath(env);
  bool reuse = named;
  if (!notePath.empty()) {
    std::ifstream lastFile(notePath);
    if (lastFile.is_open()) {
      std::getline(lastFile, state.inFileName);
      out << "Reuse last file: " << state.inFileName << "\n";
      out << "Enter y to reuse: ";
      char answer = 0;
      if (ReadLetter(in, out, answer) == Answer::kEnded) {
        out << kInputEnded;
        return kExitInputEnded;
      }
      in.ignore(256, '\n');
      reuse = std::toupper(static_cast<unsigned char>(answer)) == 'Y';
    }
  }

  if (!reuse) {
    out << "Input Mac File Name (e.g. /Users/yourname/path/filename):";
    std::string typed;
    if (ReadLine(in, out, typed) == Answer::kEnded) {
      out << kInputEnded;
      return kExitInputEnded;
    }
    state.inFileName = typed;
    // The note keeps the name as typed, without a line end; a note that
    // cannot be written is no reason to stop.
    if (!notePath.empty()) {
      std::ofstream newLast(notePath, std::ios::trunc);
      newLast << typed;
    }
  }

  // Every stage opens the folded name (or the typed one where only that
  // exists); the note keeps the name as typed. A name given on the command
  // line is opened as given: the file systems scripts run on tell case
  // apart, and the shell has taken its quotes off.
  const std::string typed = named ? state.inFileName : CleanTypedName(state.inFileName);
  if (!named) state.inFileName = NameToOpen(state.inFileName);

  const std::size_t dot = state.inFileName.find('.');
  state.ext = dot == std::string::npos ? state.inFileName : state.inFileName.substr(dot + 1);
  std::string ext = state.ext;
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext != "dta" && testMac(state) == 1) {
    const int error = errno;
    OpenFailed(state.inFileName, typed, error, out);
    return kExitOpenFailed;
  }
  if (ext == "dta" && !CanOpen(state.inFileName)) {
    const int error = errno;
    OpenFailed(state.inFileName, typed, error, out);
    out << "\nZlevo64 file read abort\n";
    return kExitReadAbort;
  }
  out << "File OS=" << state.opSys << "\n";

  const int read = DataIn(state, state.inFileName, in, out);
  // The reader has already said that standard input ended, or why an option
  // does not fit the file.
  if (read == kExitInputEnded || read == kExitBadOption) return read;
  if (read != 0) {
    out << "\nZlevo64 file read abort\n";
    return kExitReadAbort;
  }

  return SetOptions(state, in, out);
}

}  // namespace

int ZLevo(RunState& state, std::istream& in, std::ostream& out, const Environment& env) {
  // Answers are read a line at a time, and a line has a cap, so an endless
  // answer (a stream of zero bytes) cannot take all memory.
  AnswerLines lines(*in.rdbuf(), out);
  std::istream answers(&lines);
  answers.tie(in.tie());
  const int status = Converse(state, answers, out, env);
  return lines.tooLong() ? kExitBadOption : status;
}
