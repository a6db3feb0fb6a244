// Estimations whose iterations take long (dense daily series over decades):
// a word before they start, and the progress of each iteration.
#pragma once

#include <cstdint>
#include <string>

// Pairs of readings an iteration visits above which the run is announced.
inline constexpr std::uint64_t kLongRunPairs = 2'000'000'000;

// The notice before an estimation whose iterations visit `pairs` pairs of
// readings, with the time an iteration takes at 1 to 2 ns a pair.
std::string LongRunNotice(std::uint64_t pairs);

// The progress line of an iteration `share` done (0 to 1) after `seconds`.
std::string IterationProgressText(int dimension, int iteration, double share, double seconds);
