// An input file name typed on the console, or dropped into the terminal,
// made into the name to open.
#pragma once

#include <string>

// The name without what a drag and drop adds: surrounding blanks go; a name
// inside matching quotes ('...' or "...") loses them; otherwise a backslash
// stands for the character after it (the terminal writes "My\ Data (1)" as
// "My\ Data\ \(1\)").
std::string CleanTypedName(const std::string& typed);

// The cleaned name folded to lower case, as the Mac file system ignores
// case; but the name as typed when only that one exists (a file system
// that tells case apart).
std::string NameToOpen(const std::string& typed);
