#include "selection/reverse_polish.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "text/ascii.h"

namespace {

// The printable characters in code order, starting at space (32). The
// double quote and the backslash are left out of the lookup on purpose.
constexpr char kPrintable[] =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~";

constexpr int kOperand = 0;
constexpr int kOpen = 1;
constexpr int kClose = 2;
constexpr int kAnd = 6;

struct Token {
  std::string text;
  int kind = kOperand;
};

// Kind (also binding strength) of an operator character; 0 for a character
// that belongs to an operand.
int OperatorKind(char c) {
  switch (c) {
    case '(': return kOpen;
    case ')': return kClose;
    case '+': case '-': return 3;
    case '*': case '/': return 4;
    case '^': return 5;
    case '&': return kAnd;
    case '|': return 7;
    default: return kOperand;
  }
}

// The joiner `word` written as `symbol` wherever it stands alone: a blank or
// ")" before it, a blank or "(" after it ("a and b", "(a)and(b)"). One pass,
// in which the character after a joiner may begin the next ("a and and b").
std::string ReplaceJoiner(const std::string& text, std::string_view word, char symbol) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t after = i + 1 + word.size();
    if ((c == ' ' || c == ')') && after < text.size() &&
        text.compare(i + 1, word.size(), word) == 0 && (text[after] == ' ' || text[after] == '(')) {
      out += c;
      out += symbol;
      i = after;
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

std::string Rewrite(const std::string& text) {
  std::string joined = ReplaceJoiner(ReplaceJoiner(Lowered(text), "and", '&'), "or", '|');
  joined.erase(std::remove(joined.begin(), joined.end(), ' '), joined.end());
  // A leading sign becomes a subtraction from 0, at the start and after "(".
  std::string working;
  working.reserve(joined.size() + 1);
  if (!joined.empty() && (joined[0] == '-' || joined[0] == '+')) working += '0';
  for (std::size_t j = 0; j < joined.size(); ++j) {
    working += joined[j];
    if (joined[j] == '(' && j + 1 < joined.size() && (joined[j + 1] == '-' || joined[j + 1] == '+')) {
      working += '0';
    }
  }
  return working;
}

// Tokens 1..n of the working text (entry 0 unused).
std::vector<Token> Tokenize(const std::string& working) {
  std::vector<Token> tokens(1);
  bool operandOpen = false;
  for (char c : working) {
    const int kind = OperatorKind(c);
    if (kind != kOperand) {
      tokens.push_back({std::string(1, c), kind});
      operandOpen = false;
    } else if (operandOpen) {
      tokens.back().text += c;
    } else {
      const int code = asc(std::string(1, c));
      const bool digit = code >= 48 && code <= 57;
      const bool letter = code >= 97 && code <= 122;
      if (digit || letter || c == '.') {
        tokens.push_back({std::string(1, c), kOperand});
      } else {
        // An operand that starts with another character (such as "<3")
        // stands as an operator of the strength of "&" applied to 0.
        tokens.push_back({"0", kOperand});
        tokens.push_back({std::string(1, c), kAnd});
      }
      operandOpen = true;
    }
  }
  return tokens;
}

}  // namespace

int asc(const std::string& text) {
  if (text.empty()) return 32;
  const char c = text[0];
  if (c == '"' || c == '\\') return 31;
  const char* hit = std::find(std::begin(kPrintable), std::end(kPrintable) - 1, c);
  if (hit == std::end(kPrintable) - 1) return 31;
  return 32 + static_cast<int>(hit - kPrintable);
}

std::string chr(int code) {
  if (code < 32 || code > 126) return "";
  if (code == '"' || code == '\\') return " ";
  return std::string(1, kPrintable[code - 32]);
}

zlevo::Expected<std::vector<std::string>> ReversePolish(const std::string& text) {
  const std::size_t L = text.size();
  const std::string working = Rewrite(text);
  const std::vector<Token> tokens = Tokenize(working);
  const std::size_t n = tokens.size() - 1;

  // Position n + 1 is the end mark; it and every position beyond it count
  // as empty operands.
  auto kindAt = [&](std::size_t i) { return i <= n ? tokens[i].kind : kOperand; };
  static const std::string kEndMark;
  auto textAt = [&](std::size_t i) -> const std::string& { return i <= n ? tokens[i].text : kEndMark; };

  std::vector<std::string> rPolish{""};
  auto emit = [&](const std::string& token) { rPolish.push_back(token); };
  auto fail = [&]() {
    return zlevo::Error(zlevo::Errc::kBadCondition,
                        "The expression {" + working +
                            "} cannot be evaluated. Results will not be reliable.");
  };

  std::vector<Token> stack{{"", -1}};
  std::size_t opensStacked = 0;  // "(" entries on the stack
  auto pop = [&]() {
    if (stack.back().kind == kOpen) --opensStacked;
    stack.pop_back();
  };
  std::size_t i = 1;
  for (;;) {
    // Operators and "(" are stacked until an operand or ")" follows.
    const int kind = kindAt(i);
    if (kind == kOperand) {
      emit(textAt(i));
      ++i;
    } else if (kind == kClose) {
      ++i;
      if (opensStacked == 0) return fail();
      pop();
    } else {
      if (tokens[i].kind == kOpen) ++opensStacked;
      stack.push_back(tokens[i]);
      ++i;
      continue;
    }

    // The position is weighed against the length of the text as typed, so
    // a text whose tokens run past it ends here.
    if (i > L) return fail();
    while (stack.back().kind >= kindAt(i)) {
      emit(stack.back().text);
      pop();
    }
    if (i == n + 1) return rPolish;
  }
}
