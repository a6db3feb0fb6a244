/*
 * Turns a zlevo::Bands into the R lists the package returns. BandLists is the whole: the options
 * that were asked, then BandColumns' per-period vectors and BandDetails' per-dimension table. The
 * band vectors count periods from 1, so Periods copies entries 1..nperiods and drops entry 0;
 * every band vector must hold at least nperiods + 1 entries.
 */
#include "band_tables.h"

#include <string>
#include <vector>

namespace {

// For nperiods 3 the R vector holds entries 1, 2 and 3, and its first element is period 1.
Rcpp::NumericVector Periods(const std::vector<double>& byPeriod, int nperiods) {
  // Entry 0 of a band's vectors is unused: periods count from 1.
  return Rcpp::NumericVector(byPeriod.begin() + 1, byPeriod.begin() + 1 + nperiods);
}

}  // namespace

Rcpp::List BandColumns(const zlevo::Bands& bands, int nperiods) {
  Rcpp::List columns;
  const std::size_t dims = bands.dimensions.size();
  for (std::size_t p = 0; p < dims; ++p) {
    const zlevo::DimensionBand& b = bands.dimensions[p];
    // With one dimension the columns are lower, upper and se. With two they are lower1, upper1,
    // se1, lower2, upper2, se2, grouped by dimension in that order.
    const std::string suffix = dims == 1 ? "" : std::to_string(p + 1);
    columns.push_back(Periods(b.lower, nperiods), "lower" + suffix);
    columns.push_back(Periods(b.upper, nperiods), "upper" + suffix);
    columns.push_back(Periods(b.stdError, nperiods), "se" + suffix);
  }
  return columns;
}

Rcpp::List BandDetails(const zlevo::Bands& bands) {
  // Parallel vectors, one entry per dimension in order, become the columns of the table that
  // BandDetails returns, so every vector has the same length.
  std::vector<int> dimension, used, leftOut, notConverged, notFinite, noSeries, tooMany;
  std::vector<double> meanWidth;
  for (std::size_t p = 0; p < bands.dimensions.size(); ++p) {
    const zlevo::DimensionBand& b = bands.dimensions[p];
    dimension.push_back(static_cast<int>(p) + 1);
    used.push_back(b.used);
    // left_out is the total of the reasons counted on the next lines, and each reason also gets
    // its own column.
    leftOut.push_back(b.leftOut.total());
    notConverged.push_back(b.leftOut.notConverged);
    notFinite.push_back(b.leftOut.notFinite);
    noSeries.push_back(b.leftOut.noSeries);
    meanWidth.push_back(b.meanWidth);
    // This is held as an int while collecting and becomes an R logical vector when the list is
    // built.
    tooMany.push_back(bands.tooManyLeftOut(p));
  }
  return Rcpp::List::create(
      Rcpp::Named("dimension") = dimension, Rcpp::Named("used") = used,
      Rcpp::Named("left_out") = leftOut, Rcpp::Named("not_converged") = notConverged,
      Rcpp::Named("not_finite") = notFinite, Rcpp::Named("no_series") = noSeries,
      Rcpp::Named("mean_width") = meanWidth,
      Rcpp::Named("too_many_left_out") = Rcpp::LogicalVector(tooMany.begin(), tooMany.end()));
}

Rcpp::List BandLists(const zlevo::Bands& bands, int nperiods) {
  return Rcpp::List::create(
      Rcpp::Named("replicates") = bands.replicates,
      Rcpp::Named("resample") = bands.scheme == zlevo::Resample::kSeries ? "series" : "readings",
      Rcpp::Named("level") = bands.level,
      Rcpp::Named("seed") = static_cast<double>(bands.seed),  // at most 2^53 from R
      Rcpp::Named("columns") = BandColumns(bands, nperiods),
      Rcpp::Named("dimensions") = BandDetails(bands));
}
