/*
 * Runs ZLevo end to end on string streams, with a temporary folder standing in for HOME, and
 * checks three results: the printed transcript, the RunState it leaves and the LastFile.txt note
 * it writes. Each test writes input files into that folder, passes the typed answers to Run, then
 * compares a prefix of the output and chosen state fields. Run starts from a fresh RunState, so in
 * a looped test only the last run's state is checked. The tests cover these paths: offering the
 * remembered name, folding a typed name's case, open and read failures, the line-end probe, input
 * ending early, an input given on the command line, and where the note lives.
 */
#include "shell/zlevo.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "shell/exit_status.h"

namespace fs = std::filesystem;

namespace {

// Every run's output starts with this. The prompt below has no line end, so whatever ZLevo prints
// next follows it directly.
const std::string kBanner = "\n\n\nZlevo64 for Macintosh\n\n";
const std::string kAskName = "Input Mac File Name (e.g. /Users/yourname/path/filename):";

// Each test gets a lower-case temporary folder as HOME (folded names must
// still find their files), never the real home folder.
class ZLevoTest : public ::testing::Test {
 protected:
  // The folder name joins the process id with the test name lower-cased. Folding a typed path
  // therefore leaves the folder part unchanged, and parallel test processes stay apart.
  void SetUp() override {
    std::string name = "zlevo_home_" + std::to_string(::getpid()) + "_";
    for (char c : std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())) {
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    home_ = fs::temp_directory_path() / name;
    fs::remove_all(home_);
    fs::create_directories(home_);
    env_.home = home_.string();
    env_.user = "zlevo-test-no-such-user";  // no /Users/ folder: HOME holds the note
    state_.clockYear = 2024;
  }
  void TearDown() override { fs::remove_all(home_); }

  // Binary mode writes line ends exactly as given, which the CR and CR LF probe cases rely on.
  std::string Write(const std::string& file, const std::string& content) {
    const std::string path = (home_ / file).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Reads the note byte for byte, so a test can tell that no line end was added.
  std::string Note() const {
    std::ifstream f(home_ / "LastFile.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  bool HasNote() const { return fs::exists(home_ / "LastFile.txt"); }

  // The RunState is reset on every call, so the cases in a loop do not see each other's records.
  // The return value is ZLevo's exit status.
  int Run(const std::string& input) {
    state_ = RunState{};
    state_.clockYear = 2024;
    out_.str("");
    std::istringstream in(input);
    return ZLevo(state_, in, out_, env_);
  }

  fs::path home_;
  Environment env_;
  RunState state_;
  std::ostringstream out_;
};

// Two records with the same label and LF line ends, which the probe reports as Mac OS X.
const std::string kRecords = "A 1/1/2000 1 10\nA 1/1/2001 2 20\n";

// Only poll.txt exists, so the typed Poll.TXT is opened as the folded name, while the note keeps
// the case as typed. The extension comes out as "txt".
TEST_F(ZLevoTest, TypedNameIsRememberedAsTypedAndOpenedFolded) {
  const std::string path = Write("poll.txt", kRecords);
  const std::string typed = home_.string() + "/Poll.TXT";
  Run(typed + "\n");
  EXPECT_EQ(Note(), typed);  // no line end
  EXPECT_EQ(state_.inFileName, path);
  EXPECT_EQ(state_.ext, "txt");
  const std::string expected = kBanner + kAskName + "File OS=Mac OS X\n\n\n" +
                               "\nA 1/1/2000 1 10\nA 1/1/2001 2 20\n2 cases read from file: " +
                               path + "\nDataIn Competed.\n";
  // Only the transcript up to the end of the reading is fixed; the output after it is not
  // compared.
  EXPECT_EQ(out_.str().substr(0, expected.size()), expected);
  EXPECT_EQ(state_.nRec, 2);
}

TEST_F(ZLevoTest, RememberedNameOffered) {
  const std::string path = Write("poll.txt", kRecords);
  const std::string other = Write("other.txt", kRecords);
  struct Case {
    const char* answer;
    bool reused;
  };
  // These cases show that leading blanks are skipped and a first letter of y or Y reuses the name.
  // In "x y" the y comes later on the line, so the name is not reused.
  for (const Case& c : {Case{"Y\n", true}, Case{"y\n", true}, Case{"  yes please\n", true},
                        Case{"n\n", false}, Case{"no\n", false}, Case{"x y\n", false}}) {
    // Only the note's first line is the name.
    const std::string note = path + "\nsecond line";
    // The note is rewritten on each pass, because a refusal replaces it with the other file's
    // name.
    std::ofstream(home_ / "LastFile.txt", std::ios::binary) << note;
    // After a refusal the name prompt follows, so the other file's path is supplied as the next
    // answer.
    Run(c.answer + (c.reused ? std::string() : other + "\n"));
    const std::string offer = kBanner + "Reuse last file: " + path + "\nEnter y to reuse: ";
    ASSERT_EQ(out_.str().substr(0, offer.size()), offer) << c.answer;
    // Takes the text right after the offer. It equals the name prompt only when the offer was
    // refused.
    const std::string next = out_.str().substr(offer.size(), kAskName.size());
    if (c.reused) {
      EXPECT_NE(next, kAskName) << c.answer;
      EXPECT_EQ(Note(), note) << c.answer;  // not rewritten
      EXPECT_EQ(state_.inFileName, path) << c.answer;
    } else {
      EXPECT_EQ(next, kAskName) << c.answer;
      EXPECT_EQ(Note(), other) << c.answer;
      EXPECT_EQ(state_.inFileName, other) << c.answer;
    }
    EXPECT_EQ(state_.nRec, 2) << c.answer;
  }
}

// An empty note is still offered, with a blank name. Accepting it fails before any file is tried,
// and nothing else is printed.
TEST_F(ZLevoTest, EmptyNoteKeptFailsToOpen) {
  std::ofstream(home_ / "LastFile.txt");
  EXPECT_EQ(Run("y\n"), kExitOpenFailed);
  EXPECT_EQ(out_.str(),
            kBanner + "Reuse last file: \nEnter y to reuse: Open failed: no file name was given\n");
}

// The note holds the typed name even though the open failed, so the name is written before the
// open is attempted.
TEST_F(ZLevoTest, MissingTextFileFailsToOpen) {
  const std::string typed = home_.string() + "/absent.txt";
  EXPECT_EQ(Run(typed + "\n"), kExitOpenFailed);
  EXPECT_EQ(out_.str(), kBanner + kAskName + "Open failed: " + typed + ": No such file or directory\n");
  EXPECT_EQ(Note(), typed);
}

// A file with no bytes has no line end for the probe to find, so "File OS=" is left empty. The 9
// is the length of "File OS=\n". The run ends with the read-abort line and status.
TEST_F(ZLevoTest, UnreadableInputAborts) {
  const std::string path = Write("empty.txt", "");
  EXPECT_EQ(Run(path + "\n"), kExitReadAbort);
  const std::string text = out_.str();
  EXPECT_EQ(text.substr(0, kBanner.size() + kAskName.size() + 9), kBanner + kAskName + "File OS=\n");
  const std::string tail = "\nZlevo64 file read abort\n";
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Data.DTA with upper case gives ext "dta" and fileType 1, while the opened path is the folded
// data.dta.
TEST_F(ZLevoTest, StataNameSkipsTheProbe) {
  // Remembered as typed, opened folded, read as a Stata file: the probe for
  // line ends does not run.
  const std::string typed = home_.string() + "/Data.DTA";
  Write("data.dta", "not a Stata file");
  EXPECT_EQ(Run(typed + "\n"), kExitReadAbort);
  EXPECT_EQ(Note(), typed);
  EXPECT_EQ(state_.ext, "dta");
  EXPECT_EQ(state_.fileType, 1);
  EXPECT_EQ(state_.inFileName, home_.string() + "/data.dta");
  EXPECT_EQ(out_.str().substr(0, kBanner.size() + kAskName.size() + 9), kBanner + kAskName + "File OS=\n");

  // One that cannot be opened says which file and why, as a text file does.
  fs::remove(home_ / "data.dta");
  // The note is removed so the second run asks for the name instead of offering it. Its message
  // names both the folded and the typed path.
  fs::remove(home_ / "LastFile.txt");
  EXPECT_EQ(Run(typed + "\n"), kExitReadAbort);
  EXPECT_EQ(out_.str(), kBanner + kAskName + "Open failed: " + home_.string() +
                            "/data.dta (typed as " + typed +
                            "): No such file or directory\n\nZlevo64 file read abort\n");
}

// The extension starts after the first dot anywhere in the path, here inside the folder name. The
// name still reads as a Stata file, and 100 zero bytes give the probe no line end.
TEST_F(ZLevoTest, ExtensionIsTheTextAfterTheFirstDot) {
  // The probe runs on a Stata file in a dotted folder, and finds no line end.
  fs::create_directories(home_ / "wave1.5");
  Write("wave1.5/data.dta", std::string(100, '\0'));
  Run(home_.string() + "/wave1.5/data.dta\n");
  EXPECT_EQ(state_.ext, "5/data.dta");
  EXPECT_EQ(state_.fileType, 1);
  EXPECT_NE(out_.str().find(kAskName + "File OS=\n"), std::string::npos);
}

// A CR LF pair reports Windows, while a bare LF or CR reports Mac OS X, even when the only CR is
// the last byte. If no line end appears in the first 10240 bytes, opSys is left empty, yet both
// records are still read.
TEST_F(ZLevoTest, LineEndProbe) {
  struct Case {
    const char* name;
    std::string content;
    std::string opSys;
  };
  const std::vector<Case> cases = {
      {"CR LF", "A 1/1/2000 1 10\r\nA 1/1/2001 2 20\r\n", "Windows"},
      {"LF", "A 1/1/2000 1 10\nA 1/1/2001 2 20\n", "Mac OS X"},
      {"CR", "A 1/1/2000 1 10\rA 1/1/2001 2 20\r", "Mac OS X"},
      {"CR at the end", "A 1/1/2000 1 10 A 1/1/2001 2 20\r", "Mac OS X"},
      {"none in the first 10240", "A 1/1/2000 1 10 A 1/1/2001 2 20" + std::string(10240, ' ') + "\n", ""},
  };
  for (const Case& c : cases) {
    const std::string path = Write("probe.txt", c.content);
    // Removing the note makes each case go to the name prompt rather than an offer.
    fs::remove(home_ / "LastFile.txt");
    Run(path + "\n");
    EXPECT_EQ(state_.opSys, c.opSys) << c.name;
    EXPECT_NE(out_.str().find(kAskName + "File OS=" + c.opSys + "\n\n\n"), std::string::npos) << c.name;
    EXPECT_EQ(state_.nRec, 2) << c.name;
  }
}

// End of input at the name prompt ends the run with kExitInputEnded and writes no note.
TEST_F(ZLevoTest, InputEndingWhileAQuestionWaits) {
  EXPECT_EQ(Run(""), kExitInputEnded);
  EXPECT_EQ(out_.str(), kBanner + kAskName + "\nInput ended while waiting for an answer.\n");
  EXPECT_FALSE(HasNote());

  std::ofstream(home_ / "LastFile.txt") << "x.txt";
  // An answer of blanks only, followed by the end of input, ends the run in the same way, without
  // the name prompt being shown.
  EXPECT_EQ(Run("   \n"), kExitInputEnded);
  EXPECT_EQ(out_.str(), kBanner + "Reuse last file: x.txt\nEnter y to reuse: " +
                            "\nInput ended while waiting for an answer.\n");
}

TEST_F(ZLevoTest, AnInputNamedOnTheCommandLineLeavesTheNoteAlone) {
  const std::string path = Write("poll.txt", kRecords);
  const std::string other = Write("other.txt", kRecords);
  for (bool noteThere : {true, false}) {
    fs::remove(home_ / "LastFile.txt");
    if (noteThere) std::ofstream(home_ / "LastFile.txt", std::ios::binary) << other;
    // ZLevo is called directly because Run would wipe the script fields set here.
    state_ = RunState{};
    state_.clockYear = 2024;
    state_.script.input = path;
    state_.script.quiet = true;
    out_.str("");
    std::istringstream in("a\n");
    ZLevo(state_, in, out_, env_);
    // Neither offered nor asked; --quiet leaves out the echo of the records.
    const std::string start = kBanner + "File OS=Mac OS X\n\n\n\n2 cases read from file: ";
    EXPECT_EQ(out_.str().substr(0, start.size()), start) << noteThere;
    EXPECT_EQ(state_.inFileName, path);
    EXPECT_EQ(state_.nRec, 2);
    // With the input named on the command line, the note is neither created nor changed, whether
    // or not it existed beforehand.
    EXPECT_EQ(HasNote(), noteThere);
    if (noteThere) {
      EXPECT_EQ(Note(), other);
    }
  }
}

// The aggregates are {user, home}. A user without a folder falls back to HOME, and an empty HOME
// leaves no place for the note, so the result is an empty path.
TEST(LastFilePath, UserFolderThenHome) {
  EXPECT_EQ(LastFilePath({"zlevo-test-no-such-user", "/h"}), "/h/LastFile.txt");
  EXPECT_EQ(LastFilePath({"", "/h"}), "/h/LastFile.txt");
  EXPECT_EQ(LastFilePath({"", ""}), "");
  EXPECT_EQ(LastFilePath({"zlevo-test-no-such-user", ""}), "");
}

// With an empty Environment there is nowhere to write the note, but the file given at the prompt
// is still read.
TEST_F(ZLevoTest, NoFolderForTheNote) {
  env_ = Environment{};
  const std::string path = Write("poll.txt", kRecords);
  Run(path + "\n");
  EXPECT_EQ(out_.str().substr(0, kBanner.size() + kAskName.size()), kBanner + kAskName);
  EXPECT_FALSE(HasNote());
  EXPECT_EQ(state_.nRec, 2);
}

}  // namespace
