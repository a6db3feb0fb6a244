// Pools the ordered records into the period matrix.
#pragma once

#include <cstdint>
#include <ostream>

#include "estimate/cmat1.h"
#include "shell/run_state.h"

// Fills the period matrix with case-weighted means per period and series and
// drops the series that cannot be estimated.
void Aggregate(RunState& state, CMat1& X, std::ostream& out);

// The period number of a date inside the window.
int findper(const RunState& state, std::int64_t serial, int month, int quarter, int day, int year);
