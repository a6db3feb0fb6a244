// read_readings(): a text, csv or Stata file through the library's readers,
// the records it left out with the reason.
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "skip_text.h"
#include "zlevo/read.h"

#include <Rcpp.h>

// [[Rcpp::export(name = ".read_readings_file")]]
Rcpp::List ReadReadingsFile(std::string path) {
  // ReadFile is given the current year; when it fails, the R side gets a list holding only
  // "error", so the caller must test for that name before reading any column.
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadFile(path, CurrentYear());
  if (!read) return Rcpp::List::create(Rcpp::Named("error") = read.error().message);

  const std::size_t n = read->readings.size();
  std::vector<std::string> label(n);
  std::vector<int> year(n), month(n), day(n);
  std::vector<double> value(n), cases(n);
  // One row per reading, in the reader's order. Value and case count become double because R
  // vectors hold neither float nor 64-bit integers.
  for (std::size_t i = 0; i < n; ++i) {
    const zlevo::Reading& r = read->readings[i];
    label[i] = r.varname;
    year[i] = r.year;
    month[i] = r.month;
    day[i] = r.day;
    value[i] = static_cast<double>(r.value);
    cases[i] = static_cast<double>(r.ncases);
  }
  std::vector<double> record;
  std::vector<std::string> reason;
  // Skipped records form a separate list with its own length; each record number is carried as a
  // double, beside the sentence SkipText builds for it.
  for (const zlevo::SkippedRecord& s : read->skipped) {
    record.push_back(static_cast<double>(s.recordNo));
    reason.push_back(SkipText(s));
  }
  return Rcpp::List::create(
      Rcpp::Named("label") = label, Rcpp::Named("year") = year, Rcpp::Named("month") = month,
      Rcpp::Named("day") = day, Rcpp::Named("value") = value, Rcpp::Named("cases") = cases,
      Rcpp::Named("skipped") = Rcpp::List::create(Rcpp::Named("record") = record,
                                                  Rcpp::Named("reason") = reason));
}
