#include "input/make_reading.h"

zlevo::Reading MakeReading(std::string_view label, float value, std::int64_t count, int year,
                           int month, int day, std::int64_t caseNo) {
  zlevo::Reading reading;
  reading.varname.assign(label);
  reading.value = value;
  reading.ncases = count == 0 ? 1000 : count;
  reading.month = month;
  reading.day = day;
  reading.year = year;
  reading.caseNo = caseNo;
  return reading;
}

void FinishReadings(zlevo::FileReadings& read, const DayRange& days) {
  read.seriesCount = zlevo::LDSort(read.readings);
  read.earliest = days.first();
  read.latest = days.last();
}

zlevo::Error NoRecords(const std::string& fileName) {
  return zlevo::Error(zlevo::Errc::kNoRecords, "No record could be read from file: " + fileName);
}
