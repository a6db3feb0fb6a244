// Date texts of a data frame, read exactly as the program reads the dates of
// a csv file (yyyy-mm-dd, or month/day/year with two-digit years pivoting on
// the current year). The library reads dates only from files, so the texts
// go through a scratch csv file with one record per text.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "skip_text.h"
#include "zlevo/read.h"

#include <Rcpp.h>

namespace {

// Each record kept gives its date, each left out the reason.
class DateListener : public zlevo::ReadListener {
 public:
  explicit DateListener(std::size_t n)
      : year(n, NA_INTEGER), month(n, NA_INTEGER), day(n, NA_INTEGER), reason(n, "") {}
  void RecordKept(const zlevo::RecordRead& record) override {
    const std::size_t i = static_cast<std::size_t>(record.recordNo) - 1;
    year[i] = record.reading->year;
    month[i] = record.reading->month;
    day[i] = record.reading->day;
  }
  void RecordSkipped(const zlevo::SkippedRecord& skipped) override {
    reason[static_cast<std::size_t>(skipped.recordNo) - 1] = SkipText(skipped);
  }
  std::vector<int> year, month, day;
  std::vector<std::string> reason;
};

// The text as one quoted csv field: quotes doubled, everything else as it is.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

// [[Rcpp::export(name = ".read_date_texts")]]
Rcpp::List ReadDateTexts(std::vector<std::string> texts, std::string scratch) {
  {
    std::ofstream csv(scratch, std::ios::binary | std::ios::trunc);
    csv << "variable,date,value\n";
    for (const std::string& text : texts) csv << "d," << Quoted(text) << ",0\n";
    if (!(csv << std::flush)) Rcpp::stop("cannot write the scratch file " + scratch);
  }
  DateListener dates(texts.size());
  const zlevo::Expected<zlevo::FileReadings> read =
      zlevo::ReadCsvFile(scratch, CurrentYear(), &dates);
  std::remove(scratch.c_str());
  // A file without one readable date fails with kNoRecords; the listener has
  // heard every record all the same.
  if (!read && read.error().code != zlevo::Errc::kNoRecords) Rcpp::stop(read.error().message);
  return Rcpp::List::create(Rcpp::Named("year") = dates.year, Rcpp::Named("month") = dates.month,
                            Rcpp::Named("day") = dates.day, Rcpp::Named("reason") = dates.reason);
}
