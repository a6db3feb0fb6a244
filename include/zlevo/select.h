// Case selection: keeping the readings of the cases (rows) of a csv or Stata
// file whose columns satisfy a condition such as "topic=1 and subtopic<3".
// A condition is made of comparisons (a column name, one of <> <= >= = < >
// and a number) joined by "and"/"&" and "or"/"|" (which binds more
// tightly) and grouped by parentheses; letter case does not matter.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "zlevo/error.h"
#include "zlevo/read.h"
#include "zlevo/reading.h"

namespace zlevo {

// Operator codes, in the order the operators are looked for in a
// comparison: the two-character ones first, so "<=" is not taken for "<".
enum CompareOp : int {
  kOpNotEqual = 1,  // <>
  kOpLessEqual,     // <=
  kOpGreaterEqual,  // >=
  kOpEqual,         // =
  kOpLess,          // <
  kOpGreater,       // >
};

struct Comparison {
  int op = 0;        // CompareOp
  std::string name;  // the column name as typed
  float v = 0.0f;    // the number
};

// A condition in postfix order, ready to decide cases.
struct Condition {
  std::vector<std::string> tokens{""};      // tokens 1..n
  std::vector<int> comparisonAt{0};         // token -> its comparison, 0 for a joiner
  std::vector<Comparison> comparisons{{}};  // comparisons 1..count, in token order

  int count() const { return static_cast<int>(comparisons.size()) - 1; }
};

// Fails with kBadCondition, saying why, when the text cannot decide cases: a
// comparison without an operator or whose number is no number (as "=1" in
// topic==1), a joiner without a comparison on each side, unbalanced
// parentheses, a text that ends in an operator. "and" and "or" join between
// blanks or beside a parenthesis ("(a=1)and(b=2)"). Takes time in
// proportion to the text's length.
Expected<Condition> ParseCondition(std::string_view text);

// kBadCondition naming the first comparison whose column name matches no
// column of `columns` (1..K, entry 0 unused, any letter case) and listing
// the columns, else no error: such a comparison would compare 0 in every
// case (a typing error that keeps all cases or none).
Error UnknownColumn(const Condition& condition, const std::vector<std::string>& columns);

// The column (1..K, 0 for none) that each comparison names, matched against
// the columns' names ignoring letter case; entry 0 unused.
std::vector<int> ConditionColumns(const Condition& condition,
                                  const std::vector<std::string>& columns);

// The values of some columns of a file in every case: values[k][i] is the
// number in column columns[k] of case i (entry 0 unused), NaN where the case
// holds no number, so that only "<>" holds for it. A Stata column of texts
// has no values; a comparison on it, as on an unknown name, compares 0.
struct CaseValues {
  std::int64_t cases = 0;
  std::vector<int> columns;  // ascending
  std::vector<std::vector<float>> values;

  // Column c's values, or null.
  const std::vector<float>* Of(int column) const;
};

// Reads the file again for the named columns (entries that are 0 are no
// column; repeats count once). Fails with kOpenFailed or kReadFailed,
// naming the file and why.
Expected<CaseValues> ReadCaseValues(const std::string& fileName, FileKind kind,
                                    const std::vector<int>& columns);

struct Selection {
  std::vector<Reading> readings;  // the kept ones, in their order
  // Series among them: a reading starts one when its label differs from the
  // one before (the first unless its label is empty).
  int seriesCount = 0;
  // The earliest and latest whole day of the kept cases (caseDays).
  std::int64_t earliest = 0;
  std::int64_t latest = 0;
};

// Keeps the readings whose case satisfies the condition; comparison c
// compares the value of column `comparisonColumns[c]` in that case.
Selection KeepSelectedCases(std::span<const Reading> readings, std::span<const float> caseDays,
                            const Condition& condition,
                            const std::vector<int>& comparisonColumns, const CaseValues& values);

// All of it for readings read from `fileName`: fails as UnknownColumn and
// ReadCaseValues do, and with kNoCasesSelected when no case is kept.
Expected<Selection> SelectCases(const FileReadings& input, const std::string& fileName,
                                const Condition& condition);

}  // namespace zlevo
