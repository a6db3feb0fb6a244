#include "shell/typed_name.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

// The forms a drag and drop into the terminal writes, and names typed with
// blanks around them; a name as typed otherwise stays as it is.
TEST(TypedName, TakesOffWhatADragAndDropAdds) {
  const std::pair<const char*, const char*> cases[] = {
      {"/Users/me/My\\ Data/poll\\ \\(1\\).txt ", "/Users/me/My Data/poll (1).txt"},
      {"'/Users/me/My Data/poll (1).txt'", "/Users/me/My Data/poll (1).txt"},
      {"\"/Users/me/My Data/poll.txt\"\r", "/Users/me/My Data/poll.txt"},
      {" \t poll.txt \t", "poll.txt"},
      {"it\\'s.txt", "it's.txt"},
      {"'it\\'s.txt'", "it\\'s.txt"},  // inside quotes a backslash is itself
      {"'poll.txt", "'poll.txt"},      // no closing quote: the name as typed
      {"'", "'"},
      {"poll\\", "poll\\"},            // nothing after it to stand for
      {"", ""},
  };
  for (const auto& [typed, clean] : cases) EXPECT_EQ(CleanTypedName(typed), clean) << typed;
}

// The folded name is opened, as on a Mac, unless only the name as typed
// exists.
TEST(TypedName, OpensTheTypedCaseOnlyWhenTheFoldedNameIsMissing) {
  // A folder of lower-case letters, so folding changes only the names below it.
  const fs::path dir = fs::temp_directory_path() / ("zlevo-typed-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directory(dir);
  fs::create_directory(dir / "Data");
  std::ofstream(dir / "Data" / "Poll.TXT") << "x";
  std::ofstream(dir / "Both.txt") << "x";
  std::ofstream(dir / "both.txt") << "x";
  const std::string d = dir.string() + "/";
  const std::pair<std::string, std::string> cases[] = {
      {d + "Data/Poll.TXT", d + "Data/Poll.TXT"},
      {"'" + d + "Data/Poll.TXT'", d + "Data/Poll.TXT"},
      {d + "Both.txt", d + "both.txt"},
      {d + "Missing.txt", d + "missing.txt"},
  };
  for (const auto& [typed, opened] : cases) EXPECT_EQ(NameToOpen(typed), opened) << typed;
  fs::remove_all(dir);
}
