// mood(): readings from the rows of a data frame, laid out in periods,
// pooled and estimated by the library exactly as the program does it.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "estimation_tables.h"
#include "row_readings.h"
#include "zlevo/aggregate.h"
#include "zlevo/estimate.h"
#include "zlevo/period_layout.h"
#include "zlevo/read.h"

#include <Rcpp.h>

namespace {

Rcpp::List RefusedColumns(const std::vector<RefusedRow>& refused) {
  std::vector<double> row;  // doubles: a data frame may pass 2^31 rows
  std::vector<std::string> reason;
  for (const RefusedRow& r : refused) {
    row.push_back(static_cast<double>(r.row));
    reason.push_back(r.reason);
  }
  return Rcpp::List::create(Rcpp::Named("row") = row, Rcpp::Named("reason") = reason);
}

// What keeps an estimation from being made, for R to raise: the argument at
// fault ("data" for the rows themselves, "from/to" for the window) and what
// is wrong with it, worded to follow its name.
Rcpp::List Failure(const std::string& argument, const std::string& message,
                   const std::vector<RefusedRow>& refused) {
  return Rcpp::List::create(Rcpp::Named("error") = message, Rcpp::Named("argument") = argument,
                            Rcpp::Named("refused") = RefusedColumns(refused));
}

// A window end given as year, month and day, or the data's own date.
zlevo::Date WindowEnd(const Rcpp::IntegerVector& given, std::int64_t dataDay) {
  if (given.size() != 3) return zlevo::DateOfSerialDay(dataDay);
  return {given[0], given[1], given[2]};
}

Rcpp::List NotesColumns(const std::vector<zlevo::SeriesNote>& notes) {
  std::vector<std::string> series, reason;
  for (const zlevo::SeriesNote& note : notes) {
    series.push_back(note.label);
    reason.push_back(note.reason);
  }
  return Rcpp::List::create(Rcpp::Named("series") = series, Rcpp::Named("reason") = reason);
}

}  // namespace

// [[Rcpp::export(name = ".estimate_mood")]]
Rcpp::List EstimateMood(std::vector<std::string> label, std::vector<int> year,
                        std::vector<int> month, std::vector<int> day, std::vector<double> value,
                        std::vector<double> cases, std::string interval, int multiple,
                        Rcpp::IntegerVector from, Rcpp::IntegerVector to, int dimensions,
                        bool smoothing, double seed, std::string inputName) {
  RowReadings rows = ReadingsOfRows({label, year, month, day, value, cases});
  if (rows.readings.empty()) {
    return Failure("data", "holds no row with a reading that can be estimated", rows.refused);
  }
  // Series in the order their labels first appear, each by date: the order
  // in which the program pools a file's records.
  zlevo::LDSort(rows.readings);
  std::int64_t earliest = INT64_MAX, latest = INT64_MIN;
  for (const zlevo::Reading& r : rows.readings) {
    const std::int64_t serial = zlevo::SerialDay({r.year, r.month, r.day});
    earliest = std::min(earliest, serial);
    latest = std::max(latest, serial);
  }

  const zlevo::Expected<zlevo::PeriodLayout> layout = zlevo::LayOutPeriods(
      interval.at(0), multiple, WindowEnd(from, earliest), WindowEnd(to, latest));
  if (!layout) return Failure("from/to", "make no window: " + layout.error().message, rows.refused);

  const zlevo::PeriodTable table = zlevo::Aggregate(rows.readings, *layout);
  if (table.records == 0) {
    return Failure("from/to", "leave no reading inside the window", rows.refused);
  }
  if (table.nSeries() == 0) {
    return Failure("data",
                   "holds no series with readings in two or more periods that differ inside the "
                   "window",
                   rows.refused);
  }

  zlevo::EstimateOptions options;
  options.dimensions = dimensions;
  options.smoothing = smoothing;
  options.seed = static_cast<unsigned int>(seed);
  // A long estimation can be stopped from the R console between iterations.
  options.onIteration = [](int, const zlevo::IterRecord&) { Rcpp::checkUserInterrupt(); };
  const zlevo::Expected<zlevo::Estimation> estimation = zlevo::Estimate(table, options);
  if (!estimation) {
    return Failure("data", "cannot be estimated: " + estimation.error().message, rows.refused);
  }

  zlevo::RunInfo run;
  run.inputName = inputName;
  std::vector<int> converged;
  for (const zlevo::DimensionResult& d : estimation->dimensions) converged.push_back(d.converged);
  return Rcpp::List::create(
      Rcpp::Named("mood") = MoodColumns(*estimation, *layout),
      Rcpp::Named("loadings") = LoadingColumns(*estimation),
      Rcpp::Named("iterations") = IterationColumns(*estimation),
      Rcpp::Named("variance") = VarianceColumns(*estimation),
      Rcpp::Named("converged") = Rcpp::LogicalVector(converged.begin(), converged.end()),
      Rcpp::Named("scale") = Rcpp::NumericVector::create(Rcpp::Named("mean") = estimation->wtmean,
                                                         Rcpp::Named("sd") = estimation->wtstd),
      Rcpp::Named("records") = static_cast<double>(table.records),
      Rcpp::Named("series") = table.nSeries(),
      Rcpp::Named("window") = Rcpp::IntegerVector::create(
          layout->minY, layout->minMonth, layout->minDay, layout->maxY, layout->maxMonth,
          layout->maxDay),
      Rcpp::Named("left_out") = NotesColumns(table.notes),
      Rcpp::Named("refused") = RefusedColumns(rows.refused),
      Rcpp::Named("log") = LogText(*estimation, *layout, table, run));
}
