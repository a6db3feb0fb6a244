// The case-selection dialog on a small made-up file: the screen, the
// questions asked again, the kept records and what the dialog leaves in the
// run state. The second reading of the file is a stand-in that gives the
// condition columns' values from a fixed table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "shell/exit_status.h"
#include "shell/query.h"

namespace {

const float kMissing = std::numeric_limits<float>::quiet_NaN();

// Ten cases of a file with the columns varname, date, value, n, topic and
// subtopic. Case 7's topic is a Stata missing value.
struct Case {
  const char* label;
  float date;
  float topic;
  float subtopic;
};
const Case kCases[] = {
    {},  // cases are numbered from 1
    {"a", 30000.0f, 1, 1}, {"a", 30100.0f, 1, 3}, {"b", 30200.0f, 1, 6},
    {"b", 30300.0f, 2, 2}, {"a", 30400.0f, 2, 4}, {"c", 30500.75f, 3, 1},
    {"c", 30600.0f, kMissing, 2}, {"b", 30700.0f, 1, 2}, {"a", 30050.0f, 0, 5},
    {"c", 30800.0f, 2, 7},
};
constexpr int kCaseCount = 10;
// The record table as ordering leaves it, by series and date: slot order is
// not case order.
const int kSlotCase[] = {0, 1, 9, 2, 5, 3, 4, 8, 6, 7, 10};
const char* const kColumns[] = {"", "varname", "date", "value", "n", "topic", "subtopic"};
constexpr int kColumnCount = 6;

// Column c's value in case i, as the file holds it; column 1 is text.
float ColumnValue(int column, int i) {
  switch (column) {
    case 2: return kCases[i].date - 21916.0f;
    case 3: return 50.0f + i;
    case 4: return 1000.0f;
    case 5: return kCases[i].topic;
    case 6: return kCases[i].subtopic;
    default: return 0.0f;
  }
}

// Stands in for the second reading of the file: the values of every
// numeric column named, in column order.
struct FakeScan {
  int calls = 0;
  std::vector<int> columns;  // as the scan was asked for them
  bool fails = false;

  zlevo::Expected<zlevo::CaseValues> operator()(const std::vector<int>& named) {
    ++calls;
    columns = named;
    if (fails) {
      return zlevo::Error(zlevo::Errc::kOpenFailed,
                          "Unable to open /data/polls.dta: No such file or directory");
    }
    zlevo::CaseValues values;
    values.cases = kCaseCount;
    for (int column = 2; column <= kColumnCount; ++column) {
      if (std::find(named.begin(), named.end(), column) == named.end()) continue;
      values.columns.push_back(column);
      std::vector<float> v(kCaseCount + 1, 0.0f);
      for (int i = 1; i <= kCaseCount; ++i) v[i] = ColumnValue(column, i);
      values.values.push_back(v);
    }
    return values;
  }
};

RunState MakeState() {
  RunState state;
  state.fileType = 1;
  state.qcall = true;
  state.inFileName = "/data/polls.dta";
  state.colLabel.assign(std::begin(kColumns), std::end(kColumns));
  state.nRec = kCaseCount;
  state.nVar = 3;
  state.inRecord.assign(kCaseCount + 1, {});
  state.sngDate.assign(kCaseCount + 1, 0.0f);
  for (int p = 1; p <= kCaseCount; ++p) {
    const int i = kSlotCase[p];
    inData& record = state.inRecord[p];
    record.varname = kCases[i].label;
    record.value = ColumnValue(3, i);
    record.ncases = 1000;
    record.caseNo = i;
    state.sngDate[i] = kCases[i].date;
  }
  return state;
}

std::string Screen() {
  return "column names:\n"
         "     varname\n     date\n     value\n     n\n     topic\n     subtopic\n"
         "\n"
         "case selection:\n"
         "enter a selection criterion of the form\n"
         "varname operator value,\n"
         "where (1) varname is one of the column names above,(2) operator is one these 6:\n"
         "<, >, <=, >=, =, or <>\n"
         "(3) value is a number.\n"
         "\n"
         "example: topic<10\n"
         "\n"
         "conditions may also be joined with the boolean operators  and  and or as in:\n"
         "topic=1 and subtopic<3\n"
         "\n"
         "specifications are not case sensitive.\n"
         "\n"
         "specify a condition for selection:\n"
         "\n";
}

const std::string kAskAgain = "\nspecify a condition for selection:\n\n";
const std::string kNoCases = "\n\n\nNo cases remaining after selection,execution aborting\n";

struct Dialog {
  RunState state = MakeState();
  FakeScan scan;
  std::string output;
  int status = -1;

  explicit Dialog(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    status = Query(state, in, out, std::ref(scan));
    output = out.str();
  }

  std::vector<int> KeptCases() const {
    std::vector<int> cases;
    for (std::int64_t p = 1; p <= state.nRec; ++p) {
      cases.push_back(static_cast<int>(state.inRecord[p].caseNo));
    }
    return cases;
  }
};

// The kept cases in slot order.
std::vector<int> InSlotOrder(const std::set<int>& cases) {
  std::vector<int> kept;
  for (int p = 1; p <= kCaseCount; ++p) {
    if (cases.count(kSlotCase[p])) kept.push_back(kSlotCase[p]);
  }
  return kept;
}

struct SelectionCase {
  const char* condition;
  std::set<int> kept;
};

const SelectionCase kSelections[] = {
    {"topic=1", {1, 2, 3, 8}},
    {"TOPIC=1", {1, 2, 3, 8}},
    {"topic = 1", {1, 2, 3, 8}},
    {"Topic=1 ", {1, 2, 3, 8}},
    {"topic=1 and subtopic<3", {1, 8}},
    {"topic=1&subtopic<3", {1, 8}},
    {"topic=1 AND subtopic<3", {1, 8}},
    {"Topic = 1 AND subtopic<3", {1, 8}},
    {"subtopic<3 and topic=1", {1, 8}},
    {"topic=1 and topic<>2", {1, 2, 3, 8}},
    {"topic<=2", {1, 2, 3, 4, 5, 8, 9, 10}},
    {"topic<2", {1, 2, 3, 8, 9}},
    // "or" binds more tightly than "and".
    {"topic=1 and subtopic<3 or subtopic>5", {1, 3, 8}},
    {"(topic=1 or topic=2) and subtopic<3", {1, 4, 8}},
    // "and" and "or" beside a parenthesis join as between blanks.
    {"topic=1 and(subtopic<3)", {1, 8}},
    {"(topic=1)or(topic=2)and(subtopic<3)", {1, 4, 8}},
    // A missing value satisfies only "<>".
    {"topic<>1", {4, 5, 6, 7, 9, 10}},
    {"topic>=0", {1, 2, 3, 4, 5, 6, 8, 9, 10}},
    {"n=1000", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"n=1", {}},
    // A text column gets no row of its own: it compares 0.
    {"varname=0 and topic=2", {4, 5, 10}},
    {"topic=3", {6}},
};

TEST(Query, KeepsTheRecordsOfTheSelectedCasesInSlotOrder) {
  for (const SelectionCase& c : kSelections) {
    SCOPED_TRACE(c.condition);
    Dialog run(std::string("\n") + c.condition + "\n");
    EXPECT_EQ(run.scan.calls, 1);
    EXPECT_TRUE(run.state.qcall);
    if (c.kept.empty()) {
      EXPECT_EQ(run.status, kExitNoCasesSelected);
      EXPECT_EQ(run.output, Screen() + kNoCases);
      continue;
    }
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, Screen());
    EXPECT_EQ(run.KeptCases(), InSlotOrder(c.kept));
    EXPECT_EQ(run.state.nRec, static_cast<std::int64_t>(c.kept.size()));
  }
}

TEST(Query, PassesTheComparisonsColumnsToTheScan) {
  Dialog byOrder("\nsubtopic<3 and TOPIC=1 or Value>2\n");
  EXPECT_EQ(byOrder.scan.columns, (std::vector<int>{0, 6, 5, 3}));
  EXPECT_EQ(byOrder.state.condIn, "subtopic<3 and TOPIC=1 or Value>2");

  std::string many = "topic=1";
  for (int c = 2; c <= 40; ++c) many += " or subtopic=" + std::to_string(c);
  Dialog noLimit("\n" + many + "\n");
  EXPECT_EQ(noLimit.scan.columns.size(), 41u);
  EXPECT_EQ(noLimit.KeptCases(), InSlotOrder({1, 2, 3, 4, 5, 7, 8, 9, 10}));
}

TEST(Query, RecountsSeriesAndDatesOverTheKeptRecords) {
  Dialog run("\ntopic=1\n");
  ASSERT_EQ(run.state.nRec, 4);
  EXPECT_EQ(run.state.nVar, 2);
  EXPECT_EQ(run.state.minDate, 30000);
  EXPECT_EQ(run.state.maxDate, 30700);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(run.state.inRecord[k].value, ColumnValue(3, static_cast<int>(run.state.inRecord[k].caseNo)));
  }
  int y = 0, m = 0, d = 0;
  Serial2MDY(30000, y, m, d);
  EXPECT_EQ(run.state.minY, y);
  EXPECT_EQ(run.state.minMonth, m);
  EXPECT_EQ(run.state.minDay, d);
  Serial2MDY(30700, y, m, d);
  EXPECT_EQ(run.state.maxY, y);
  EXPECT_EQ(run.state.maxMonth, m);
  EXPECT_EQ(run.state.maxDay, d);

  // One series; a day with a fraction counts by its whole day.
  Dialog one("\ntopic=3\n");
  EXPECT_EQ(one.state.nVar, 1);
  EXPECT_EQ(one.state.minDate, 30500);
  EXPECT_EQ(one.state.maxDate, 30500);
}

TEST(Query, CountsSeriesByLabelChangesAndSkipsAnEmptyFirstLabel) {
  RunState state = MakeState();
  const char* labels[] = {"", "", "", "x", "x", "y", "x", "z", "z", "z", "z"};
  for (int p = 1; p <= kCaseCount; ++p) state.inRecord[p].varname = labels[p];
  FakeScan scan;
  std::istringstream in("\nn=1000\n");
  std::ostringstream out;
  ASSERT_EQ(Query(state, in, out, std::ref(scan)), 0);
  EXPECT_EQ(state.nVar, 4);
}

TEST(Query, AsksAgainAfterEveryUnusableCondition) {
  const auto noNumber = [](const std::string& condition, const std::string& comparison,
                           const std::string& number) {
    return "In the condition {" + condition + "}, the comparison " + comparison +
           " compares with \"" + number +
           "\", which is no number (write a number without a sign, as in topic<10).\n";
  };
  const auto noColumn = [](const std::string& comparison, const std::string& name) {
    return "The comparison " + comparison + " names " + name +
           ", which is no column; the columns are: varname, date, value, n, topic, subtopic.\n";
  };
  Dialog run(
      "\n"
      "topic>-1\n"    // a signed number: no operator in the token "1"
      "topic=1 &\n"   // the conversion fails
      "( )\n"         // no token at all
      "&topic=1\n"    // a joiner with one value
      ")topic=1\n"    // a ")" with no "(" open
      // Once taken as topic = 0 (atof of "<3", of "=1", of ""), or as topic
      // = 1 with the rest of the line lost:
      "topic=<3\n"
      "topic==1\n"
      "topic=\n"
      "topic=1 andsubtopic<3\n"
      // A name that is no column once compared 0 in every case:
      "topc=1\n"
      "subtopic<3 and Nosuch>2\n"
      "topic=1 and subtopic<3\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output,
            Screen() + "condition not found\n" + kAskAgain +
                "The expression {topic=1&} cannot be evaluated. Results will not be reliable.\n" +
                kAskAgain + "condition not found\n" + kAskAgain +
                "The condition {&topic=1} cannot be evaluated: \"and\" and \"or\" need a "
                "comparison on each side.\n" +
                kAskAgain +
                "The expression {)topic=1} cannot be evaluated. Results will not be reliable.\n" +
                kAskAgain + noNumber("topic=<3", "topic=<3", "<3") + kAskAgain +
                noNumber("topic==1", "topic==1", "=1") + kAskAgain +
                noNumber("topic=", "topic=", "") + kAskAgain +
                noNumber("topic=1 andsubtopic<3", "topic=1andsubtopic<3", "1andsubtopic<3") +
                kAskAgain + noColumn("topc=1", "topc") + kAskAgain +
                noColumn("nosuch>2", "nosuch") + kAskAgain);
  EXPECT_EQ(run.scan.calls, 1);
  EXPECT_EQ(run.state.condIn, "topic=1 and subtopic<3");
  EXPECT_EQ(run.KeptCases(), InSlotOrder({1, 8}));
}

// A condition given on the command line that names no column, or compares
// with no number, ends the run with status 2 before the file is read again.
TEST(Query, AnUnusableConditionOnTheCommandLineEndsTheRun) {
  const std::pair<const char*, const char*> cases[] = {
      {"topc=1", "\n--select topc=1: The comparison topc=1 names topc, which is no column; the "
                 "columns are: varname, date, value, n, topic, subtopic.\n"},
      {"topic==1", "\n--select topic==1: In the condition {topic==1}, the comparison topic==1 "
                   "compares with \"=1\", which is no number (write a number without a sign, "
                   "as in topic<10).\n"},
  };
  for (const auto& [condition, message] : cases) {
    RunState state = MakeState();
    state.script.condition = condition;
    FakeScan scan;
    std::istringstream in;
    std::ostringstream out;
    EXPECT_EQ(Query(state, in, out, std::ref(scan)), kExitBadOption) << condition;
    EXPECT_EQ(out.str(), message);
    EXPECT_EQ(scan.calls, 0);
    EXPECT_EQ(state.nRec, kCaseCount);
  }
}

TEST(Query, TakesAWindowsLineEnd) {
  Dialog run("\r\ntopic=1 and subtopic<3\r\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.state.condIn, "topic=1 and subtopic<3");
  EXPECT_EQ(run.KeptCases(), InSlotOrder({1, 8}));
}

TEST(Query, AnEmptyConditionSelectsNothing) {
  for (const char* input : {"\n\n", "\n \n", "\ntopic>-1\n\n"}) {
    SCOPED_TRACE(input);
    Dialog run(input);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(run.state.qcall);
    EXPECT_EQ(run.scan.calls, 0);
    EXPECT_EQ(run.state.condIn, "");
    EXPECT_EQ(run.state.nRec, kCaseCount);
    EXPECT_EQ(run.state.nVar, 3);
    for (int p = 1; p <= kCaseCount; ++p) EXPECT_EQ(run.state.inRecord[p].caseNo, kSlotCase[p]);
  }
}

TEST(Query, StopsWhenInputEnds) {
  for (const char* input : {"", "\n", "\ntopic>-1\n"}) {
    SCOPED_TRACE(input);
    Dialog run(input);
    EXPECT_EQ(run.status, kExitInputEnded);
    EXPECT_EQ(run.scan.calls, 0);
    const std::string ended = "\nInput ended while waiting for an answer.\n";
    ASSERT_GE(run.output.size(), ended.size());
    EXPECT_EQ(run.output.substr(run.output.size() - ended.size()), ended);
  }
}

// The file read again is a read failure: the run ends saying which file and
// why, as any other reading that fails.
TEST(Query, AFileThatCannotBeReadAgainEndsTheRunAsAReadFailure) {
  RunState state = MakeState();
  FakeScan scan;
  scan.fails = true;
  std::istringstream in("\ntopic=1\n");
  std::ostringstream out;
  EXPECT_EQ(Query(state, in, out, std::ref(scan)), kExitReadAbort);
  EXPECT_EQ(out.str(), Screen() +
                           "\nUnable to open /data/polls.dta: No such file or directory\n"
                           "\nZlevo64 file read abort\n");
  EXPECT_EQ(state.nRec, kCaseCount);
}

}  // namespace
