// The unit of every case by a column of a csv or Stata file, and the order
// of the units.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "report/temp_folder.h"
#include "zlevo/panel.h"
#include "zlevo/read.h"

namespace {

using zlevo::FileKind;
using zlevo::UnitColumn;

// Column numbers of kCsv.
constexpr int kId = 1, kCountry = 2, kCode = 3, kMixed = 4;

const char* const kCsv =
    "id,country,code,mixed,variable,date,value\n"
    "1,Chile,10,5,a,1/1/2000,1\n"
    "2,austria,9,x,a,1/1/2001,2\n"
    "3,,2,5,a,1/1/2002,3\n"
    "4,Austria,NA,,a,1/1/2003,4\n"
    "5,Chile,10.0,5,a,1/1/2004,5\n"
    "6,\"Bolivia, Plurinational\",2,x,a,1/1/2005,6\n";

struct Expected {
  const char* what;
  int column;
  std::vector<std::string> units;
  std::vector<int> unitOfCase;  // cases 1.. (entry 0 is -1)
  bool numeric;
};

void Check(const zlevo::Expected<UnitColumn>& got, const Expected& e) {
  SCOPED_TRACE(e.what);
  ASSERT_TRUE(got) << got.error().message;
  EXPECT_EQ(got->column, e.column);
  EXPECT_EQ(got->units, e.units);
  std::vector<int> cases(got->unitOfCase.begin() + 1, got->unitOfCase.end());
  EXPECT_EQ(got->unitOfCase.front(), -1);
  EXPECT_EQ(cases, e.unitOfCase);
  EXPECT_EQ(got->numeric, e.numeric);
}

TEST(UnitColumn, CsvUnitsAreTheCellsAsWrittenInNumberOrByteOrder) {
  TempFolder folder;
  const std::string file = (folder.dir / "units.csv").string();
  std::ofstream(file) << kCsv;
  const Expected cases[] = {
      // Byte order: capitals first; a quoted cell keeps its comma; an empty
      // cell has no unit.
      {"texts", kCountry, {"Austria", "Bolivia, Plurinational", "Chile", "austria"},
       {2, 3, -1, 0, 2, 1}, false},
      // By number, 2 before 9 before 10 (bytes would put "10" first); "10"
      // and "10.0" are two units of one number, in byte order; NA has none.
      {"numbers", kCode, {"2", "9", "10", "10.0"}, {2, 1, 0, -1, 3, 0}, true},
      {"a whole column of numbers", kId, {"1", "2", "3", "4", "5", "6"}, {0, 1, 2, 3, 4, 5}, true},
      // One cell that is no number makes the column one of texts.
      {"numbers and texts", kMixed, {"5", "x"}, {0, 1, 0, -1, 0, 1}, false},
  };
  for (const Expected& e : cases) Check(zlevo::ReadUnitColumn(file, FileKind::kCsv, e.column), e);
}

// The column of a Stata fixture by its name.
int ColumnOf(const std::string& file, const std::string& name) {
  const zlevo::Expected<zlevo::StataFile> opened = zlevo::OpenStataFile(file);
  EXPECT_TRUE(opened);
  if (!opened) return 0;
  const std::vector<std::string>& columns = opened->columns();
  for (std::size_t c = 1; c < columns.size(); ++c) {
    if (columns[c] == name) return static_cast<int>(c);
  }
  ADD_FAILURE() << name << " is no column of " << file;
  return 0;
}

TEST(UnitColumn, StataUnitsAreTextsLabelsOrNumbersInNumberOrder) {
  struct StataCase {
    const char* file;
    const char* column;
    Expected expected;
  };
  const std::string stata = ZLEVO_TEST_DATA "/stata/";
  const StataCase cases[] = {
      // 1 and 2 have labels, 3 none: by number, whatever their names.
      {"partlabel-v118-lsf.dta", "varname",
       {"labelled numbers", 0, {"approve", "economy", "3"}, {0, 1, 2, 0}, true}},
      {"partlabel-v114-msf.dta", "varname",
       {"labelled numbers, old release", 0, {"approve", "economy", "3"}, {0, 1, 2, 0}, true}},
      // Doubles with a missing value (case 7).
      {"../selection/topics.dta", "topic",
       {"numbers with one missing", 0, {"0", "1", "2", "3"}, {1, 1, 1, 2, 2, 3, -1, 1, 0, 2},
        true}},
      {"records-v118-lsf.dta", "varname",
       {"texts", 0, {"approve", "economy", "trust"}, {0, 0, 0, 1, 1, 1, 2}, false}},
  };
  for (StataCase c : cases) {
    const std::string file = stata + c.file;
    c.expected.column = ColumnOf(file, c.column);
    Check(zlevo::ReadUnitColumn(file, FileKind::kStata, c.expected.column), c.expected);
  }
}

TEST(UnitColumn, RefusesWhatHasNoSuchColumn) {
  TempFolder folder;
  const std::string csv = (folder.dir / "units.csv").string();
  std::ofstream(csv) << kCsv;
  const struct {
    std::string file;
    FileKind kind;
    int column;
    zlevo::Errc code;
  } cases[] = {
      {ZLEVO_TEST_DATA "/e2e/tiny.txt", FileKind::kText, 1, zlevo::Errc::kBadArgument},
      {csv, FileKind::kCsv, 8, zlevo::Errc::kBadArgument},
      {csv, FileKind::kCsv, 0, zlevo::Errc::kBadArgument},
      {ZLEVO_TEST_DATA "/stata/records-v118-lsf.dta", FileKind::kStata, 7,
       zlevo::Errc::kBadArgument},
      {(folder.dir / "none.csv").string(), FileKind::kCsv, 1, zlevo::Errc::kOpenFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file + " column " + std::to_string(c.column));
    const zlevo::Expected<UnitColumn> got = zlevo::ReadUnitColumn(c.file, c.kind, c.column);
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error().code, c.code);
  }
}

}  // namespace
