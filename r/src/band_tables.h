// The bootstrap bands as the R lists the package returns: per dimension the
// lower and upper bound and the standard error of every period, and what
// the bands rest on (replicates used and left out, mean width).
#pragma once

#include "zlevo/bootstrap.h"

#include <Rcpp.h>

// lower, upper, se (lower1, upper1, se1, lower2, ... for two dimensions),
// one entry per period.
Rcpp::List BandColumns(const zlevo::Bands& bands, int nperiods);

// One row per dimension: dimension, used, left_out, not_converged,
// not_finite, no_series, mean_width, too_many_left_out.
Rcpp::List BandDetails(const zlevo::Bands& bands);

// What was asked (replicates, resample, level, seed), the `columns` and the
// `dimensions` above.
Rcpp::List BandLists(const zlevo::Bands& bands, int nperiods);
