// Conversion of a selection condition into reverse-Polish (postfix) order.
#pragma once

#include <string>
#include <vector>

#include "zlevo/error.h"

// Code of a one-character text among the printable characters 32..126; any
// other character, the double quote and the backslash give 31; "" gives 32.
int asc(const std::string& text);
// One-character text of a code 32..126; the double quote's and the
// backslash's codes give a space; other codes give "".
std::string chr(int code);

// Cuts `text` into operands (whole comparisons such as topic=1) and the
// operators ( ) + - * / ^ & | (the words "and" and "or" become & and |
// between blanks or beside a parenthesis) and returns them in postfix order
// as tokens 1..n (entry 0 unused). "|" binds more tightly than "&", both
// more tightly than arithmetic; equal strengths group from the left. Fails
// with kBadCondition, saying why, when the text cannot be converted. Takes
// time in proportion to the text's length.
zlevo::Expected<std::vector<std::string>> ReversePolish(const std::string& text);
