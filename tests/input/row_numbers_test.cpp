// A value column that holds nothing but the row numbers, as the index
// pandas writes: 0..N-1 or 1..N in file order, stored as whole numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stata/dta_test_util.h"
#include "zlevo/read.h"

namespace {

using dta_test::Bytes;

// HoldsRowNumbers on a csv column is true only when every cell is a plain whole number counting up
// by one from 0 or 1 in file order, over at least two rows; a gap, a start at 2, a swap, decimal
// forms, an empty cell, NA or a plus sign each make it false.
TEST(RowNumbers, ACsvColumnOfWholeNumbersCountingTheRows) {
  struct Case {
    std::vector<std::string> cells;  // column 1, one per row
    bool rowNumbers;
  };
  const Case cases[] = {
      {{"0", "1", "2"}, true},   {{"1", "2", "3"}, true},   {{"0", "1"}, true},
      {{"0"}, false},            // one row says nothing
      {{"1", "2", "4"}, false},  {{"2", "3", "4"}, false}, {{"1", "0", "2"}, false},
      {{"0.0", "1.0", "2.0"}, false},                       // values that equal them
      {{"0", "", "2"}, false},   {{"0", "1", "NA"}, false}, {{"+0", "+1"}, false},
  };
  for (const Case& c : cases) {
    // Column 2 holds the text "a" in every row and the file has only two columns, so column 3 does
    // not exist.
    std::string text = "index,varname\n";
    for (const std::string& cell : c.cells) text += cell + ",a\n";
    SCOPED_TRACE(text);
    const dta_test::TempFile file(Bytes(text.begin(), text.end()), ".csv");
    const zlevo::Expected<zlevo::CsvFile> csv = zlevo::OpenCsvFile(file.path());
    ASSERT_TRUE(csv) << csv.error().message;
    EXPECT_EQ(zlevo::HoldsRowNumbers(*csv, 1), c.rowNumbers);
    EXPECT_FALSE(zlevo::HoldsRowNumbers(*csv, 2));  // texts
    EXPECT_FALSE(zlevo::HoldsRowNumbers(*csv, 3));  // no such column
  }
}

// Only integer columns can hold row numbers: the switch below writes type 251 as one byte, 252 as
// two and 253 as four. A float (254) or double (255) column is refused even when its values equal
// the row numbers.
TEST(RowNumbers, AStataColumnOfAnIntegerType) {
  struct Case {
    std::uint8_t type;
    std::vector<double> values;
    bool rowNumbers;
  };
  const Case cases[] = {
      {253, {0, 1, 2}, true},  {252, {1, 2, 3}, true},  {251, {0, 1, 2}, true},
      {253, {0, 2, 3}, false}, {254, {0, 1, 2}, false},  // a float column holds values
      {255, {1, 2, 3}, false}, {251, {0, 1, 101}, false},  // 101: a missing byte
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + ": " + std::to_string(c.values.back()));
    Bytes data;
    // Each row is the index in its column's width followed by a one-byte text cell for varname.
    for (const double v : c.values) {
      switch (c.type) {
        case 251: data.push_back(static_cast<std::uint8_t>(v)); break;
        case 252: dta_test::Put(data, static_cast<std::uint64_t>(v), 2); break;
        case 253: dta_test::Put(data, static_cast<std::uint64_t>(v), 4); break;
        case 254: dta_test::PutFloat(data, static_cast<float>(v)); break;
        default: dta_test::PutDouble(data, v); break;
      }
      dta_test::PutText(data, "a", 1);
    }
    // A release 115 file with the index as column 1 and the one-character text column as column 2.
    const Bytes dta = dta_test::BinaryDta(115, {{c.type, "index"}, {1, "varname"}},
                                          static_cast<std::int32_t>(c.values.size()), data);
    const zlevo::Expected<zlevo::StataFile> file =
        zlevo::OpenStataBytes(std::string(dta.begin(), dta.end()), "t.dta");
    ASSERT_TRUE(file) << file.error().message;
    EXPECT_EQ(zlevo::HoldsRowNumbers(*file, 1), c.rowNumbers);
    EXPECT_FALSE(zlevo::HoldsRowNumbers(*file, 2));
    // Columns are numbered from 1, so column 0 is never one of row numbers.
    EXPECT_FALSE(zlevo::HoldsRowNumbers(*file, 0));
  }
}

}  // namespace
