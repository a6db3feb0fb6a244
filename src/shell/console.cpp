#include "shell/console.h"

#include <cctype>
#include <charconv>

Answer ReadLetter(std::istream& in, std::ostream& out, char& letter) {
  out.flush();
  char c = 0;
  if (!(in >> c)) return Answer::kEnded;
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
