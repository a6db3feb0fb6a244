// Names of the output files, made from the input file's name.
#pragma once

#include <string>
#include <vector>

#include "report/earlier_output.h"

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

// Why `root` cannot be the root name of the output files, or empty when it
// can: the outputs always go beside the input, so the root is one plain
// file name (no path separator, no control character, not "." or "..").
std::string RootNameFault(const std::string& root);

struct OutputName {
  std::string name;
  OutputKind kind;
};

// Why the run's outputs cannot take these names, or empty when they can: the
// root is no plain name, an output would replace the input file, or a file
// at an output name is no earlier output of this program (unless
// `overwrite`). A folder at an output name is left to the opening to tell.
std::string OutputNamesRefusal(const std::string& root, const std::vector<OutputName>& outputs,
                               const std::string& input, bool overwrite);
