// Placeholder until program entry lands.
#include "shell/zlevo.h"

int ZLevo(RunState&, std::istream&, std::ostream& out, const Environment&) {
  out << "\n\n\nZlevo64 for Macintosh\n\n";
  return 0;
}
