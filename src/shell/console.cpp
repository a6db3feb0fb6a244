#include "shell/console.h"

#include <cctype>
#include <charconv>
#include <string>

namespace {

// After the letter y or n, the rest of the word "yes" or "no" (any case) when
// nothing but blanks follows it up to the line end: the word is one answer.
// Anything else is given back, for the next answers to read as before.
void TakeRestOfYesOrNo(std::istream& in, char letter) {
  const char folded = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  const char* rest = folded == 'y' ? "es" : folded == 'n' ? "o" : nullptr;
  if (rest == nullptr) return;
  std::string taken;
  auto giveBack = [&in, &taken] {
    for (auto c = taken.rbegin(); c != taken.rend(); ++c) in.putback(*c);
  };
  for (; *rest != '\0'; ++rest) {
    const int c = in.peek();
    if (c == std::char_traits<char>::eof() || std::tolower(c) != *rest) return giveBack();
    taken += static_cast<char>(in.get());
  }
  while (in.peek() == ' ' || in.peek() == '\t') taken += static_cast<char>(in.get());
  const int end = in.peek();
  if (end != std::char_traits<char>::eof() && end != '\n' && end != '\r') giveBack();
}

}  // namespace

Answer ReadLetter(std::istream& in, std::ostream& out, char& letter) {
  out.flush();
  char c = 0;
  if (!(in >> c)) return Answer::kEnded;
  TakeRestOfYesOrNo(in, c);
  letter = c;
  return Answer::kOk;
}

Answer ReadInt(std::istream& in, std::ostream& out, int& number) {
  std::string word;
  if (ReadWord(in, out, word) == Answer::kEnded) return Answer::kEnded;
  int value = 0;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (first != last && *first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return Answer::kInvalid;
  number = value;
  return Answer::kOk;
}

Answer ReadWord(std::istream& in, std::ostream& out, std::string& word) {
  out.flush();
  std::string w;
  if (!(in >> w)) return Answer::kEnded;
  word = w;
  return Answer::kOk;
}

Answer ReadLine(std::istream& in, std::ostream& out, std::string& line) {
  out.flush();
  std::string l;
  if (!std::getline(in, l)) {
    if (l.empty()) return Answer::kEnded;
  }
  if (!l.empty() && l.back() == '\r') l.pop_back();
  line = l;
  return Answer::kOk;
}
