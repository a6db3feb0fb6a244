// The case selection's second reading of a Stata file, collecting the
// values of the condition columns in every case.
#pragma once

#include <string>
#include <vector>

#include "stata/dta_bytes.h"
#include "zlevo/select.h"

// Re-reads the file and gives every numeric column among `columns` (0 is no
// column; repeats count once) its values, a missing value as NaN; a text
// column gets none. Walks the header as the first reading does, silently.
zlevo::Expected<zlevo::CaseValues> QueryDta(const std::string& fileName,
                                            const std::vector<int>& columns);
// The same for a file already in memory, named `fileName` in messages.
zlevo::Expected<zlevo::CaseValues> QueryDtaBytes(const DtaBytes& file, const std::string& fileName,
                                                 const std::vector<int>& columns);
