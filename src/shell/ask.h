// Questions of the options dialog that insist on an answer of the asked
// form: a wrong answer gets one line saying what is expected and the same
// question again. Each returns false when standard input has ended.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

class Ask {
 public:
  Ask(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

  // A letter from `allowed` (compared after folding to lower case; the
  // folded letter is returned). An empty `allowed` takes any letter as typed.
  bool Letter(const std::string& prompt, const std::string& allowed, const std::string& expected,
              char& letter);
  // A whole number for which `fits` holds.
  bool Number(const std::string& prompt, const std::function<bool(int)>& fits,
              const std::string& expected, int& value);
  // The next word, as typed.
  bool Word(const std::string& prompt, std::string& word);

  // Says what is expected, on a line of its own.
  void Expect(const std::string& expected);

 private:
  std::istream& in_;
  std::ostream& out_;
};
