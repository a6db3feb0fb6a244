// The case selection's second reading of a csv file.
#pragma once

#include <string>
#include <vector>

#include "zlevo/select.h"

// Gives every column among `columns` (0 is no column; repeats count once)
// its values; a cell that holds no number is NaN.
zlevo::Expected<zlevo::CaseValues> ScanCsvColumns(const std::string& fileName,
                                                  const std::vector<int>& columns);
