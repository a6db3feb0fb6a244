// Fields of the csv files the program writes for other programs.
#pragma once

#include <string>

namespace zlevo {

// The text as one csv field: as it is, or in quotes (a quote inside
// doubled) when it holds a comma, a quote or a line end, starts or ends
// with a blank or tab, or is empty, so that a reader gets it back whole.
std::string CsvQuoted(const std::string& text);

// The fewest digits that read back as the same number (to_chars): a
// single-precision value as a float, so 0.1f is "0.1". Not finite: "nan",
// "inf" or "-inf".
std::string ShortestText(double value);
std::string ShortestText(float value);

}  // namespace zlevo
