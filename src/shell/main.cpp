#include <csignal>
#include <cstdlib>
#include <iostream>

#include "shell/command_line.h"
#include "shell/zlevo.h"

int main(int argc, char** argv) {
  // A screen that goes away (a pipe into head) fails the writes to it, which
  // then stop; the run still finishes its files.
  std::signal(SIGPIPE, SIG_IGN);
  // The console is only used through the streams, so they need not keep in
  // step with C stdio; cin stays tied to cout, so prompts show before a read.
  std::ios::sync_with_stdio(false);
  RunState state;
  // Options answer questions of the dialog; without any the run is the
  // plain console dialog.
  const int done = ParseCommandLine(argc, argv, state.script, std::cout, std::cerr);
  if (done >= 0) {
    std::cout.flush();
    return done;
  }
  Environment env;
  if (const char* user = std::getenv("USER")) env.user = user;
  if (const char* home = std::getenv("HOME")) env.home = home;
  int status = ZLevo(state, std::cin, std::cout, env);
  std::cout.flush();
  return status;
}
