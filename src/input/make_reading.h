// What the readers share: a reading made from the fields of a record, and
// the finishing of what they read.
#pragma once

#include <cstdint>
#include <string_view>

#include "calendar/day_range.h"
#include "zlevo/read.h"

// A case count of 0 is stored as 1000 (unknown).
zlevo::Reading MakeReading(std::string_view label, float value, std::int64_t count, int year,
                           int month, int day, std::int64_t caseNo);

// Notes a skipped record and tells the listener (which may be null).
void Skip(zlevo::FileReadings& read, zlevo::ReadListener* listener, zlevo::SkippedRecord skipped);

// Tells the listener (which may be null) of a text or csv file's reading just
// kept, with its date and case count as the file writes them.
void TellKept(zlevo::ReadListener* listener, std::int64_t recordNo, const zlevo::Reading& reading,
              std::string_view dateText, std::string_view countText);

// The readings ordered (LDSort), with the series count and the range of
// their days; kNoRecords, naming the file, when there are none.
zlevo::Expected<zlevo::FileReadings> Finish(zlevo::FileReadings read, const DayRange& days,
                                            const std::string& fileName);
