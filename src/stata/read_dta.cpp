// Placeholder until the Stata reader lands.
#include "stata/read_dta.h"

int ReadDta(RunState&, std::istream&, std::ostream& out) {
  out << "Unable to open file";
  return 99;
}
