/*
 * Checks the console readers. Each takes one letter, integer, word or line from an input stream
 * and tells a good answer (kOk) from a token that is not one (kInvalid) and from the end of input
 * (kEnded). The kAfterLetter table shows where ReadLetter leaves the stream. The table runs once
 * on a string stream and once through AnswerLines. AnswerLines wraps a source buffer, stops the
 * input at the first line longer than its cap and says so on the screen stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/answer_lines.h"
#include "shell/console.h"

// Blanks are skipped before a token. abc and 7x are both invalid, since the whole token must be a
// number, and they leave number at 12. The invalid tokens are used up, because the word read next
// is root. The ignore skips root's line end, so ReadLine gets the next line with its blanks and
// without the carriage return.
TEST(Console, ReadsEachFormAndTellsInvalidFromEnded) {
  std::istringstream in("  y 12 abc 7x\nroot\n whole line \r\n");
  std::ostringstream out;
  char letter = 0;
  int number = 0;
  std::string word;
  EXPECT_EQ(ReadLetter(in, out, letter), Answer::kOk);
  EXPECT_EQ(letter, 'y');
  EXPECT_EQ(ReadInt(in, out, number), Answer::kOk);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(ReadInt(in, out, number), Answer::kInvalid);
  EXPECT_EQ(ReadInt(in, out, number), Answer::kInvalid);
  EXPECT_EQ(number, 12);
  EXPECT_EQ(ReadWord(in, out, word), Answer::kOk);
  EXPECT_EQ(word, "root");
  in.ignore(1);
  EXPECT_EQ(ReadLine(in, out, word), Answer::kOk);
  EXPECT_EQ(word, " whole line ");
  EXPECT_EQ(ReadLetter(in, out, letter), Answer::kEnded);
  EXPECT_EQ(ReadLine(in, out, word), Answer::kEnded);
}

namespace {

struct AfterLetter {
  const char* input;
  char letter;
  const char* rest;  // what ReadLine finds after the letter; nullptr: input ended
};

// "yes" and "no" alone up to the line end are one answer; anything else
// leaves all but the letter for the next answers, as before.
const AfterLetter kAfterLetter[] = {
    {"yes\nnext\n", 'y', ""},   {"YES\r\nnext\n", 'Y', ""}, {"No  \t\n", 'N', ""},
    {"nO", 'n', nullptr},       {"yesterday\n", 'y', "esterday"},
    {"yes please\n", 'y', "es please"}, {"y topic=1 or topic=2\n", 'y', " topic=1 or topic=2"},
    {"n 1991 2 n 2003 4\n", 'n', " 1991 2 n 2003 4"}, {"nope\n", 'n', "ope"},
    {"ye\n", 'y', "e"},         {"noy\n", 'n', "oy"},       {"  x yes\n", 'x', " yes"},
};

void CheckAfterLetter(std::istream& in, const AfterLetter& c) {
  std::ostringstream out;
  char letter = 0;
  ASSERT_EQ(ReadLetter(in, out, letter), Answer::kOk) << c.input;
  EXPECT_EQ(letter, c.letter) << c.input;
  std::string rest;
  const Answer answer = ReadLine(in, out, rest);
  // A null rest means the letter used up the input, as when nO is the last thing in it.
  if (c.rest == nullptr) {
    EXPECT_EQ(answer, Answer::kEnded) << c.input;
  } else {
    EXPECT_EQ(answer, Answer::kOk) << c.input;
    EXPECT_EQ(rest, c.rest) << c.input;
  }
}

}  // namespace

TEST(Console, YesAndNoAreTakenWholeAndEverythingElseAsBefore) {
  for (const AfterLetter& c : kAfterLetter) {
    std::istringstream in(c.input);
    CheckAfterLetter(in, c);
  }
}

// The program reads the console through AnswerLines, which must give back
// what the look-ahead read as a string stream does.
TEST(AnswerLines, GivesBackWhatWasLookedAtAndCapsALine) {
  for (const AfterLetter& c : kAfterLetter) {
    std::stringbuf source(c.input);
    std::ostringstream screen;
    AnswerLines lines(source, screen);
    std::istream in(&lines);
    CheckAfterLetter(in, c);
  }

  struct Capped {
    const char* input;
    std::vector<std::string> lines;  // read before the end
    bool tooLong;
  };
  // With a cap of 8, a line of exactly 8 bytes passes, with or without a final line end. A line of
  // 9 ends the input there, after the lines before it, and the notice is written once.
  const Capped cases[] = {
      {"12345678\nabc\n", {"12345678", "abc"}, false},
      {"ab\n12345678", {"ab", "12345678"}, false},
      {"123456789\nabc\n", {}, true},
      {"ab\n123456789", {"ab"}, true},
  };
  for (const Capped& c : cases) {
    std::stringbuf source(c.input);
    std::ostringstream screen;
    AnswerLines lines(source, screen, 8);
    std::istream in(&lines);
    std::vector<std::string> read;
    for (std::string line; std::getline(in, line);) read.push_back(line);
    EXPECT_EQ(read, c.lines) << c.input;
    EXPECT_EQ(lines.tooLong(), c.tooLong) << c.input;
    EXPECT_EQ(screen.str(), c.tooLong ? "\nAn answer longer than 8 bytes ends the input here.\n" : "")
        << c.input;
  }
}
