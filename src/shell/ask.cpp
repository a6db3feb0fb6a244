/*
 * Each question writes its prompt, reads one answer and repeats until the answer has the asked
 * form, stating the expected form after every wrong one; only the end of input leaves the loop
 * early, with false.
 */
#include "shell/ask.h"

#include <cctype>

#include "shell/console.h"

void Ask::Expect(const std::string& expected) { out_ << "\n" << expected << "\n"; }

bool Ask::Letter(const std::string& prompt, const std::string& allowed,
                 const std::string& expected, char& letter) {
  for (;;) {
    out_ << prompt;
    char c = 0;
    if (ReadLetter(in_, out_, c) == Answer::kEnded) return false;
    if (allowed.empty()) {
      letter = c;
      return true;
    }
    // Passed through unsigned char, so a byte above 127 never reaches tolower as a negative value.
    const char folded = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (allowed.find(folded) != std::string::npos) {
      letter = folded;
      return true;
    }
    Expect(expected);
  }
}

bool Ask::Number(const std::string& prompt, const std::function<bool(int)>& fits,
                 const std::string& expected, int& value) {
  for (;;) {
    out_ << prompt;
    int n = 0;
    const Answer answer = ReadInt(in_, out_, n);
    if (answer == Answer::kEnded) return false;
    // An answer that is not kOk and a number that `fits` rejects get the same note and the
    // question again.
    if (answer == Answer::kOk && fits(n)) {
      value = n;
      return true;
    }
    Expect(expected);
  }
}

bool Ask::Word(const std::string& prompt, std::string& word) {
  // Any word is taken; unlike the other questions there is no retry.
  out_ << prompt;
  return ReadWord(in_, out_, word) != Answer::kEnded;
}
