// Exit statuses of a run. Documented in the README; keep the two in step.
#pragma once

enum ExitStatus : int {
  kExitOk = 0,              // a complete run
  kExitOpenFailed = 1,      // a text input file cannot be opened
  kExitBadOption = 2,       // an option or root refused, or an answer line over 1 MiB
  kExitInputEnded = 3,      // standard input ended while a question waited
  kExitNoCasesSelected = 4, // a case selection kept no case
  kExitNothingToEstimate = 5,  // no record in the date window, or no series survives
  kExitWriteFailed = 6,     // an output file could not be written, or is write-protected
  kExitReadAbort = 99,      // reading the input failed
};
