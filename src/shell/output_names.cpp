/*
 * Derives and checks the output file names from the input name. SplitInputName gives the folder
 * and the suggested root. OutputNamesRefusal checks a chosen root and the outputs' names in turn
 * through RootNameFault, WouldReplace and WhatIsAt, and returns the first reason for refusal or
 * empty text.
 */
#include "shell/output_names.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

InputNameParts SplitInputName(const std::string& inFileName) {
  InputNameParts parts;
  const std::size_t slash = inFileName.rfind('/');
  std::string rest = inFileName;
  if (slash != std::string::npos) {
    parts.folder = inFileName.substr(0, slash + 1);
    rest = inFileName.substr(slash + 1);
  }
  // The dot is looked for only after the last slash, so "data.v1/run.csv" gives folder "data.v1/"
  // and root "run"; a name without a dot is all root.
  const std::size_t dot = rest.rfind('.');
  parts.root = dot == std::string::npos ? rest : rest.substr(0, dot);
  return parts;
}

bool WouldReplace(const std::string& output, const std::string& input) {
  if (output.size() == input.size()) {
    bool same = true;
    for (std::size_t i = 0; i < output.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(output[i])) ==
             std::tolower(static_cast<unsigned char>(input[i]));
    }
    if (same) return true;
  }
  // A missing output sets ec instead of throwing, and then counts as no replacement.
  std::error_code ec;
  return std::filesystem::equivalent(output, input, ec) && !ec;
}

std::string RootNameFault(const std::string& root) {
  if (root.empty()) return "The root name is empty";
  for (const char c : root) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // The root itself is not shown: the character could act on the terminal.
      char code[8];
      std::snprintf(code, sizeof code, "0x%02X", byte);
      return std::string("The root name holds a control character (") + code +
             "), such as a line end";
    }
  }
  if (root.find('/') != std::string::npos) {
    return "The root name " + root +
           " holds a path separator (/); the output files always go beside the input file";
  }
  if (root == "." || root == "..") return "The root name " + root + " is no file name";
  return {};
}

std::string OutputNamesRefusal(const std::string& root, const std::vector<OutputName>& outputs,
                               const std::string& input, bool overwrite) {
  // Replacing the input is refused even with overwrite; without overwrite, only a file at an
  // output name that WhatIsAt reports as kOtherFile stops the run.
  if (std::string fault = RootNameFault(root); !fault.empty()) return fault;
  for (const OutputName& o : outputs) {
    if (WouldReplace(o.name, input)) return "The output file " + o.name + " would replace the input file";
  }
  if (overwrite) return {};
  for (const OutputName& o : outputs) {
    if (WhatIsAt(o.name, o.kind) == AtOutputName::kOtherFile) {
      return "The file " + o.name +
             " exists and is not an output of this program (--overwrite would replace it)";
    }
  }
  return {};
}
