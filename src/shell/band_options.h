// The bootstrap that the command line asks for.
#pragma once

#include <string>

#include "shell/run_state.h"
#include "zlevo/bootstrap.h"

// --bootstrap, --resample, --level, --seed and --threads, or their
// defaults; no replicates without --bootstrap.
zlevo::BootstrapOptions BandOptions(const RunState& state);

// The refusal of --resample readings for a reading that is no percentage,
// after the message that names it.
std::string ReadingsRefused(const std::string& message);
