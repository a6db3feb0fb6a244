#include <cstdlib>
#include <iostream>

#include "shell/zlevo.h"

int main() {
  Environment env;
  if (const char* user = std::getenv("USER")) env.user = user;
  if (const char* home = std::getenv("HOME")) env.home = home;
  RunState state;
  int status = ZLevo(state, std::cin, std::cout, env);
  std::cout.flush();
  return status;
}
