// Reading answers from the console. Every reader flushes the prompt first so
// the question is on the screen before the program waits.
#pragma once

#include <istream>
#include <ostream>
#include <string>

enum class Answer {
  kOk,       // the answer was read
  kInvalid,  // something was typed, but not of the asked form (it is consumed)
  kEnded,    // standard input has ended
};

// The next non-blank character. When it is y or n and the word "yes" or
// "no" (any case) stands there alone up to the line end, the whole word is
// taken; otherwise only the character, and the rest of the line is left for
// the next answers (so "n 1991 2" answers three questions). Looking ahead
// needs a stream that can give back what was read of the current line, as
// AnswerLines and string streams can.
Answer ReadLetter(std::istream& in, std::ostream& out, char& letter);
// The next whitespace-delimited word, taken as a whole number (the whole
// word must be one, else kInvalid and the word is consumed).
Answer ReadInt(std::istream& in, std::ostream& out, int& number);
// The next whitespace-delimited word.
Answer ReadWord(std::istream& in, std::ostream& out, std::string& word);
// The rest of the current line, without its line end (a CR before the LF is
// dropped too). kEnded only when nothing at all could be read.
Answer ReadLine(std::istream& in, std::ostream& out, std::string& line);
