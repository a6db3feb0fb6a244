/*
 * Turns a typed or dropped file name into the name to open. CleanTypedName trims blanks and strips
 * matching quotes or backslash escapes. NameToOpen lowers the case of that result, keeping the
 * typed case only when the lowered name does not exist but the typed one does.
 */
#include "shell/typed_name.h"

#include <sys/stat.h>

#include <cctype>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool Exists(const std::string& name) {
  struct stat st {};
  return ::stat(name.c_str(), &st) == 0;
}

}  // namespace

std::string CleanTypedName(const std::string& typed) {
  std::size_t first = 0, last = typed.size();
  while (first < last && IsBlank(typed[first])) ++first;
  while (last > first && IsBlank(typed[last - 1])) --last;
  const std::string name = typed.substr(first, last - first);
  if (name.size() >= 2 && (name.front() == '\'' || name.front() == '"') &&
      name.back() == name.front()) {
    return name.substr(1, name.size() - 2);
  }
  std::string clean;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // A lone backslash at the very end is kept as it stands.
    if (name[i] == '\\' && i + 1 < name.size()) ++i;
    clean += name[i];
  }
  return clean;
}

std::string NameToOpen(const std::string& typed) {
  const std::string clean = CleanTypedName(typed);
  std::string folded = clean;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (folded != clean && !Exists(folded) && Exists(clean)) return clean;
  return folded;
}
