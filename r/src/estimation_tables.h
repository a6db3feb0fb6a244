// An estimation as the R lists the package returns: the Mood per period,
// the loadings in the log's order, the iteration history, the variance
// accounting, and the log itself.
#pragma once

#include <string>

#include "zlevo/estimation.h"
#include "zlevo/period_layout.h"
#include "zlevo/period_table.h"
#include "zlevo/report.h"

#include <Rcpp.h>

// Period text, the year, month and day the period starts on, and one Mood
// column per dimension.
Rcpp::List MoodColumns(const zlevo::Estimation& estimation, const zlevo::PeriodLayout& layout);

// Series, readings, a loading per dimension, mean and standard deviation.
Rcpp::List LoadingColumns(const zlevo::Estimation& estimation);

// Dimension, iteration and the record of each iteration.
Rcpp::List IterationColumns(const zlevo::Estimation& estimation);

// Dimension, eigenvalue estimate, its maximum, the share explained.
Rcpp::List VarianceColumns(const zlevo::Estimation& estimation);

// The log file the program writes for this estimation.
std::string LogText(const zlevo::Estimation& estimation, const zlevo::PeriodLayout& layout,
                    const zlevo::PeriodTable& table, const zlevo::RunInfo& run);
