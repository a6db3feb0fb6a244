#include <cstdlib>
#include <iostream>

#include "shell/zlevo.h"

int main() {
  // The console is only used through the streams, so they need not keep in
  // step with C stdio; cin stays tied to cout, so prompts show before a read.
  std::ios::sync_with_stdio(false);
  Environment env;
  if (const char* user = std::getenv("USER")) env.user = user;
  if (const char* home = std::getenv("HOME")) env.home = home;
  RunState state;
  int status = ZLevo(state, std::cin, std::cout, env);
  std::cout.flush();
  return status;
}
