#include "shell/output_names.h"

#include <cctype>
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
  std::error_code ec;
  return std::filesystem::equivalent(output, input, ec) && !ec;
}
