// What a reader says of a record it left out, in words for an R warning.
#pragma once

#include <string>

#include "zlevo/read.h"

// Such as: date '13/45/1990' is no date; value 'NA' is no number.
std::string SkipText(const zlevo::SkippedRecord& skipped);
