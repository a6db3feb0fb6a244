#include <gtest/gtest.h>

#include <sstream>

#include "shell/console.h"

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
