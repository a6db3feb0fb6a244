/*
 * Steps the text and csv readers share. Each kept record becomes a Reading, each skip is stored
 * and then reported, and Finish orders the readings once all are read.
 */
#include "input/make_reading.h"

#include <utility>

zlevo::Reading MakeReading(std::string_view label, float value, std::int64_t count, int year,
                           int month, int day, std::int64_t caseNo) {
  zlevo::Reading reading;
  reading.varname.assign(label);
  reading.value = value;
  // A read count of 0 becomes 1000, as when no count is given.
  reading.ncases = count == 0 ? 1000 : count;
  reading.month = month;
  reading.day = day;
  reading.year = year;
  reading.caseNo = caseNo;
  return reading;
}

void Skip(zlevo::FileReadings& read, zlevo::ReadListener* listener, zlevo::SkippedRecord skipped) {
  // Stored first, so the listener is handed the element in read.skipped rather than the argument.
  read.skipped.push_back(std::move(skipped));
  if (listener) listener->RecordSkipped(read.skipped.back());
}

void TellKept(zlevo::ReadListener* listener, std::int64_t recordNo, const zlevo::Reading& reading,
              std::string_view dateText, std::string_view countText) {
  if (!listener) return;
  zlevo::RecordRead record;
  record.recordNo = recordNo;
  // The record points at the caller's reading; it holds no copy of it.
  record.reading = &reading;
  record.dateText = dateText;
  record.countText = countText;
  listener->RecordKept(record);
}

zlevo::Expected<zlevo::FileReadings> Finish(zlevo::FileReadings read, const DayRange& days,
                                            const std::string& fileName) {
  if (read.readings.empty()) {
    return zlevo::Error(zlevo::Errc::kNoRecords, "No record could be read from file: " + fileName);
  }
  // Ordering runs only when there are readings, since an empty read has already failed above.
  read.seriesCount = zlevo::LDSort(read.readings);
  read.earliest = days.first();
  read.latest = days.last();
  return read;
}
