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

// Orders the readings (LDSort) and notes the series count and the range of
// their days.
void FinishReadings(zlevo::FileReadings& read, const DayRange& days);

// kNoRecords, naming the file.
zlevo::Error NoRecords(const std::string& fileName);
