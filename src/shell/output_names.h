// Names of the output files, made from the input file's name.
#pragma once

#include <string>

// The input name split into its folder part (up to and including the last
// "/", empty when there is none) and the suggested root (the rest without
// the text from its last "." on).
struct InputNameParts {
  std::string folder;
  std::string root;
};
InputNameParts SplitInputName(const std::string& inFileName);

// Whether writing `output` would replace the file `input`: the same name
// (letter case aside, as on the usual Mac file system), or the same file
// reached by another path.
bool WouldReplace(const std::string& output, const std::string& input);
