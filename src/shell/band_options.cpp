/*
 * Turns the scripted bootstrap answers into options, using a default for each answer not given.
 */
#include "shell/band_options.h"

zlevo::BootstrapOptions BandOptions(const RunState& s) {
  zlevo::BootstrapOptions boot;
  const ScriptedAnswers& a = s.script;
  // Zero replicates, which means no bands.
  boot.replicates = a.bootstrap.value_or(0);
  boot.scheme = a.resample.value_or(zlevo::Resample::kSeries);
  boot.level = a.level.value_or(95.0);
  boot.seed = a.seed.value_or(1);
  boot.threads = a.threads.value_or(0);
  return boot;
}

std::string ReadingsRefused(const std::string& message) {
  return message +
         " --resample readings is refused; --resample series draws whole series instead.";
}
