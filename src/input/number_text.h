// Number tokens of the input files, read as the stream reads them.
#pragma once

#include <string_view>

// Whether the whole text is a decimal number in the stream's syntax:
// optional sign, digits with an optional point, an optional exponent.
bool IsNumberText(std::string_view text);
