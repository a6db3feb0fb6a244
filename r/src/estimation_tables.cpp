/*
 * Turns an estimation and its period layout into the R lists the package returns: the Mood by
 * period, the loadings in LoadingsOrder's order, the iteration history, the variance accounting,
 * and the log text that WriteHeader and WriteDimension produce. The library's per-period and
 * per-series vectors count from 1, so entry 0 is skipped when they are copied. PerDimension names
 * a column with a dimension number only when there are two or more dimensions.
 */
#include "estimation_tables.h"

#include <sstream>
#include <vector>

#include "zlevo/mood_plot.h"

namespace {

// Column `name` for one dimension, `name1`, `name2` for two, as the csv
// names Mood and Mood(1), Mood(2).
std::string PerDimension(const std::string& name, std::size_t p, std::size_t dimensions) {
  // For example, "mood" with p 0 becomes "mood1" when there are 2 dimensions, and stays "mood"
  // when there is 1.
  return dimensions == 1 ? name : name + std::to_string(p + 1);
}

}  // namespace

Rcpp::List MoodColumns(const zlevo::Estimation& e, const zlevo::PeriodLayout& layout) {
  const int n = layout.nperiods;
  Rcpp::CharacterVector period(n);
  Rcpp::IntegerVector year(n), month(n), day(n);
  // t runs from 1 to n because layout.period and layout.MorQ are indexed from 1. Each R vector is
  // indexed from 0, hence t - 1.
  for (int t = 1; t <= n; ++t) {
    const std::size_t j = static_cast<std::size_t>(t);
    period[t - 1] = zlevo::PeriodLabel(layout, t);
    // By default a period starts on January 1 of its year, and this holds for any interval not
    // handled below. Monthly periods take their month from MorQ. A quarterly period starts on its
    // quarter's first month: quarter 3 gives (3 - 1) * 3 + 1 = 7, which is July. For the daily
    // interval the whole date is replaced, so period t is serial day minDate + t - 1.
    zlevo::Date start{layout.period[j], 1, 1};
    if (layout.interval == 'm') start.month = layout.MorQ[j];
    if (layout.interval == 'q') start.month = (layout.MorQ[j] - 1) * 3 + 1;
    if (layout.interval == 'd') start = zlevo::DateOfSerialDay(layout.minDate + t - 1);
    year[t - 1] = start.year;
    month[t - 1] = start.month;
    day[t - 1] = start.day;
  }
  Rcpp::List columns = Rcpp::List::create(Rcpp::Named("period") = period,
                                          Rcpp::Named("year") = year, Rcpp::Named("month") = month,
                                          Rcpp::Named("day") = day);
  const std::size_t dims = e.dimensions.size();
  for (std::size_t p = 0; p < dims; ++p) {
    const std::vector<double>& mood = e.dimensions[p].mood;
    // This copies mood entries 1..n, so each dimension's mood must hold at least n + 1 entries.
    columns.push_back(Rcpp::NumericVector(mood.begin() + 1, mood.begin() + 1 + n),
                      PerDimension("mood", p, dims));
  }
  return columns;
}

Rcpp::List LoadingColumns(const zlevo::Estimation& e) {
  const std::vector<int> order = zlevo::LoadingsOrder(e);
  const std::size_t n = order.size();
  const std::size_t dims = e.dimensions.size();
  Rcpp::CharacterVector series(n);
  Rcpp::IntegerVector readings(n);
  // One vector each: copies of one Rcpp vector would share its storage.
  std::vector<Rcpp::NumericVector> loading;
  for (std::size_t p = 0; p < dims; ++p) loading.push_back(Rcpp::NumericVector(n));
  Rcpp::NumericVector mean(n), sd(n);
  for (std::size_t i = 0; i < n; ++i) {
    const zlevo::SeriesResult& s = e.series[static_cast<std::size_t>(order[i]) - 1];
    series[i] = s.label;
    readings[i] = s.cases;
    for (std::size_t p = 0; p < dims; ++p) loading[p][i] = static_cast<double>(s.loading[p]);
    mean[i] = s.mean;
    sd[i] = s.stdev;
  }
  // The columns come out as series, readings, then one loading per dimension, then mean and sd.
  Rcpp::List columns =
      Rcpp::List::create(Rcpp::Named("series") = series, Rcpp::Named("readings") = readings);
  for (std::size_t p = 0; p < dims; ++p) {
    columns.push_back(loading[p], PerDimension("loading", p, dims));
  }
  columns.push_back(mean, "mean");
  columns.push_back(sd, "sd");
  return columns;
}

Rcpp::List IterationColumns(const zlevo::Estimation& e) {
  std::vector<int> dimension, iteration;
  std::vector<double> convergence, criterion, reliability, forward, backward;
  for (std::size_t p = 0; p < e.dimensions.size(); ++p) {
    // Histories are concatenated dimension by dimension, and the dimension column tells the rows
    // apart. A dimension with an empty history adds no rows.
    for (const zlevo::IterRecord& r : e.dimensions[p].history) {
      dimension.push_back(static_cast<int>(p) + 1);
      iteration.push_back(r.iterNo);
      convergence.push_back(r.convergence);
      criterion.push_back(r.crit);
      reliability.push_back(r.reliability);
      forward.push_back(r.alphaFwd);
      backward.push_back(r.alphaBwd);
    }
  }
  return Rcpp::List::create(
      Rcpp::Named("dimension") = dimension, Rcpp::Named("iteration") = iteration,
      Rcpp::Named("convergence") = convergence, Rcpp::Named("criterion") = criterion,
      Rcpp::Named("reliability") = reliability, Rcpp::Named("alpha_forward") = forward,
      Rcpp::Named("alpha_backward") = backward);
}

Rcpp::List VarianceColumns(const zlevo::Estimation& e) {
  std::vector<int> dimension;
  std::vector<double> eigenvalue, maximum, explained;
  // This yields one row per dimension, in dimension order.
  for (std::size_t p = 0; p < e.dimensions.size(); ++p) {
    const zlevo::VarianceAccounting& a = e.dimensions[p].variance;
    dimension.push_back(static_cast<int>(p) + 1);
    eigenvalue.push_back(a.eigenvalue);
    maximum.push_back(a.maximum);
    explained.push_back(a.explained);
  }
  return Rcpp::List::create(Rcpp::Named("dimension") = dimension,
                            Rcpp::Named("eigenvalue") = eigenvalue,
                            Rcpp::Named("maximum") = maximum, Rcpp::Named("explained") = explained);
}

std::string LogText(const zlevo::Estimation& e, const zlevo::PeriodLayout& layout,
                    const zlevo::PeriodTable& table, const zlevo::RunInfo& run) {
  std::ostringstream log;
  // The header must come first on the same stream, because its last line is left for the first
  // dimension block to end.
  zlevo::WriteHeader(log, zlevo::ReportTo::kLog, run, layout, table, e.smoothing);
  // p counts from 1, as WriteDimension expects.
  for (int p = 1; p <= static_cast<int>(e.dimensions.size()); ++p) {
    zlevo::WriteDimension(log, zlevo::ReportTo::kLog, e, p);
  }
  return log.str();
}
