// Reading Stata files as the dialog program does (DataIn): the printed
// header lines, hand-built files for what the writers do not produce,
// missing values, the column dialog and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>

#include "selection/query_dta.h"
#include "shell/exit_status.h"
#include "stata/dta_strls.h"
#include "stata/dta_test_util.h"

using namespace dta_test;

namespace {

// Each fixture is read with no answers, so all four roles must be found by name. The whole output
// is compared, so any change to the header echo or to the closing summary shows up here.
TEST(ReadDtaEcho, PrintsTheHeaderLinesOfEachLayout) {
  struct Case {
    const char* file;
    std::string expected;
  };
  // Releases 117 and 118 share this banner and the `tail` lines. Release 114 prints its own field
  // list and a "Header size" line instead.
  const std::string tagged =
      "Stata File Header Information\n-----------------------------\n";
  // The type codes and names here come from the tagged layouts, and both the 117 and 118 files end
  // with them. The names keep the case they have in the file, unlike the 114 echo.
  const std::string tail =
      "map: not printed\n"
      "variable_types: 7 253 255 252 251 252 \n"
      "varnames: VarName Date Value N topic subtopic \n\n"
      "skipping ...\nsortlist\nvalue label names\nformats\nvariable labels\ncharacteristics\n\n"
      "reading data\n"
      "Skipped 1 of 7 records: 1 with a missing value.\n";
  // A seventh of the records skipped is more than a tenth; the roles by name.
  const std::string after =
      "Warning: 1 of 7 records (14.3%) could not be read and were skipped.\n"
      "Column roles: label=varname, date=date, value=value, cases=n\n";
  // The 114 file echoes "srtlist/fmtlist/lbllist" and its header size. The tagged files echo the
  // byte order, a label placeholder and the time stamp.
  const Case cases[] = {
      {"records-v114-lsf.dta",
       "File size is 1478 bytes.\n\n\n\nThis is a Stata File version 114\n\n" + tagged +
           "release: 114\nK: 6\nN: 7\n"
           "typlist: 7 253 255 252 251 252 \n"
           "varnames: varname date value n topic subtopic \n"
           "\nskipping ...\nsrtlist\nfmtlist\nlbllist\nvariable labels\nextension blocks\n"
           "\nHeader size is 1310 bytes.\n\n"
           "Skipped 1 of 7 records: 1 with a missing value.\n" + after},
      // Release 117 shows the time stamp's length byte (17) in front of it.
      {"records-v117-lsf.dta",
       "File size is 1925 bytes.\n\n\n\nThis is a Stata File version 117\n\n" + tagged +
           "release: 117\nbyteorder: LSF\nK: 6\nN: 7\nlabel: label does not print\n"
           "timestamp: \x11" "01 Mar 2024 09:30\n" + tail + after},
      {"records-v118-msf.dta",
       "File size is 4570 bytes.\n\n\n\nThis is a Stata File version 118\n\n" + tagged +
           "release: 118\nbyteorder: MSF\nK: 6\nN: 7\nlabel: label does not print\n"
           "timestamp: 01 Mar 2024 09:30\n" + tail + after},
  };
  for (const Case& c : cases) {
    ReadRun run;
    ReadFile(run, DataPath(c.file));
    // Status 0 means the records were read, even though one was skipped.
    EXPECT_EQ(run.rc, 0);
    EXPECT_EQ(run.out, c.expected) << c.file;
  }
}

// The three columns str10, long and float of a release-113 or -115 file,
// with no case-count column (the dialog is answered 0).
Bytes ThreeColumnFile(int release) {
  // Each record is 10 + 4 + 4 = 18 bytes (str10, long, float). The `2 * 18` in the release test
  // below relies on that width.
  Bytes data;
  // The text fills all ten bytes with no NUL after it. The reader has to stop at the field width
  // rather than at a terminator.
  PutText(data, "abcdefghij", 10);  // fills its field: no NUL
  // 14610 days after 1 Jan 1960 is serial 21916 + 14610 = 36526, as the test checks through
  // `sngDate[1]`.
  Put(data, 14610, 4);
  PutFloat(data, 2.5f);
  PutText(data, "ab", 10);
  // -3 is stored as its two's-complement bit pattern, and it reads back as serial 21916 - 3 =
  // 21913.
  Put(data, static_cast<std::uint32_t>(-3), 4);
  PutFloat(data, -1.25f);
  // The names "Date" and "VALUE" still take the date and value roles. Only the case-count role is
  // left to the dialog, so a single answer is enough.
  return BinaryDta(release, {{10, "varname"}, {253, "Date"}, {254, "VALUE"}}, 2, data);
}

TEST(ReadDtaBinary, ReadsTheReleases113And115Examples) {
  // 602 and 713 are the header sizes of the two releases. The file size is the header plus two
  // 18-byte records: 638 and 749.
  for (auto [release, header] : {std::pair{113, 602}, std::pair{115, 713}}) {
    SCOPED_TRACE(release);
    TempFile file(ThreeColumnFile(release));
    ReadRun run;
    // The answer "0" declines a case-count column, so every record falls back to the default
    // weight.
    ReadFile(run, file.path(), "0");
    ASSERT_EQ(run.rc, 0) << run.out;
    EXPECT_NE(run.out.find("File size is " + std::to_string(header + 2 * 18) + " bytes.\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("typlist: 10 253 254 \nvarnames: varname date value \n"),
              std::string::npos);
    EXPECT_NE(run.out.find("\nHeader size is " + std::to_string(header) + " bytes.\n\n"),
              std::string::npos) << run.out;
    const RunState& s = run.state;
    ASSERT_EQ(s.nRec, 2);
    EXPECT_EQ(s.inRecord[1].varname, "abcdefghij");
    EXPECT_EQ(s.inRecord[2].varname, "ab");
    // The long 14610 becomes the serial 36526; the single-precision date array is indexed by case
    // number, starting at 1.
    EXPECT_EQ(s.sngDate[1], 36526.0f);
    EXPECT_EQ(s.sngDate[2], 21913.0f);
    EXPECT_EQ(s.inRecord[1].value, 2.5f);
    EXPECT_EQ(s.inRecord[2].value, -1.25f);
    EXPECT_EQ(s.inRecord[1].ncases, 1000);  // no count column: every record weighs the same
    // minDate and maxDate span the read dates, whatever order the records came in: 21913 from
    // record 2, 36526 from record 1.
    EXPECT_EQ(s.minDate, 21913);
    EXPECT_EQ(s.maxDate, 36526);
  }
}

// The date is a 2-byte int, the value a double and the count a signed byte. Each has to be
// sign-extended or narrowed to the record's types.
TEST(ReadDtaBinary, DecodesSignedBytesAndNarrowsDoubles) {
  Bytes data;
  PutText(data, "abc", 3);
  // 0xFFFF as a signed int is -1, so the date becomes serial 21916 - 1 = 21915.
  Put(data, 0xFFFF, 2);   // int -1
  PutDouble(data, 0.1);   // keeps only single precision
  // As a signed byte 0xFF is -1, not the 255 of a raw byte. -1 is not a missing code, so it is
  // kept as the case count.
  data.push_back(0xFF);   // byte -1
  TempFile file(BinaryDta(115, {{3, "varname"}, {252, "date"}, {255, "value"}, {251, "n"}}, 1, data));
  ReadRun run;
  ReadFile(run, file.path());
  ASSERT_EQ(run.rc, 0) << run.out;
  EXPECT_EQ(run.state.sngDate[1], 21915.0f);
  EXPECT_EQ(run.state.inRecord[1].value, 0.1f);
  // A negative count is kept as read, not replaced by the default 1000.
  EXPECT_EQ(run.state.inRecord[1].ncases, -1);
}

// Release 110 names its types with letters ('l', 'd', 'b', 'i', 'f'), and a text of width 5 is
// coded 127 + 5.
TEST(ReadDtaBinary, ReadsRelease110TypeLettersAndRefusesOlderReleases) {
  Bytes data;
  PutText(data, "abc", 5);
  Put(data, 14610, 4);
  PutDouble(data, 2.5);
  // Release 113 and later treat byte 101 as a missing code (see the missing-value cases). Before
  // 113 it is a reading, and the record keeps 101 cases.
  data.push_back(101);  // a reading before release 113
  Put(data, 7, 2);
  PutFloat(data, 1.5f);
  const std::vector<BinaryColumn> columns = {{127 + 5, "varname"}, {'l', "date"}, {'d', "value"},
                                             {'b', "n"},           {'i', "x"},    {'f', "y"}};
  TempFile file(BinaryDta(110, columns, 1, data));
  ReadRun run;
  ReadFile(run, file.path());
  ASSERT_EQ(run.rc, 0) << run.out;
  // Release 110 prints no type codes, so "typlist: " is followed straight by the varnames line.
  EXPECT_NE(run.out.find("typlist: varnames: varname date value n x y \n"), std::string::npos)
      << run.out;
  EXPECT_EQ(run.state.inRecord[1].varname, "abc");
  EXPECT_EQ(run.state.sngDate[1], 36526.0f);
  EXPECT_EQ(run.state.inRecord[1].value, 2.5f);
  EXPECT_EQ(run.state.inRecord[1].ncases, 101);

  // The file's first byte holds its release. Setting it to 105 gives a release the reader refuses,
  // with status 99.
  Bytes old = BinaryDta(110, columns, 1, data);
  old[0] = 105;
  TempFile oldFile(old);
  // The same `run` is reused; `ReadFile` sets its status and output again.
  ReadFile(run, oldFile.path());
  EXPECT_EQ(run.rc, 99);
  EXPECT_NE(run.out.find(": release 105 files are not supported\n"), std::string::npos) << run.out;
}

// A file with no columns and no records still echoes its 116-byte header. The run then ends with
// the read-abort status, because no record exists, and nRec stays 0.
TEST(ReadDtaBinary, NoColumnsAndNoRecords) {
  TempFile file(BinaryDta(114, {}, 0, {}));
  ReadRun run;
  ReadFile(run, file.path(), "0 0 0 0");
  EXPECT_EQ(run.rc, kExitReadAbort);
  EXPECT_NE(run.out.find("typlist: \nvarnames: \n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Header size is 116 bytes."), std::string::npos) << run.out;
  EXPECT_TRUE(run.out.ends_with("\nNo record could be read from file: " + file.path() + "\n"))
      << run.out;
  EXPECT_EQ(run.state.nRec, 0);
}

// A value column of each numeric type holding the largest reading, then the
// smallest missing code: only the first record is kept.
TEST(ReadDtaMissing, StataMissingCodesAreNotReadings) {
  // Each case writes two records: the largest value its type may hold, then the smallest missing
  // code of that type. Only the first record may survive.
  struct Case {
    int release;
    std::uint8_t type;
    int width;
    std::uint64_t reading, missing;
    // The narrowed float that the kept record must show.
    float value;  // the reading as the record holds it
  };
  // For the double row, -0x1.fffffep127 is the largest magnitude a float can hold. It survives
  // narrowing, whereas 0x1p1023 is a missing code. The NaN rows check that any NaN bit pattern
  // counts as missing for float and double.
  const Case cases[] = {
      {115, 251, 1, 100, 101, 100.0f},
      {115, 252, 2, 32740, 32741, 32740.0f},
      {115, 253, 4, 2147483620, 2147483621, 2147483620.0f},
      {115, 254, 4, std::bit_cast<std::uint32_t>(0x1.fffffep126f), std::bit_cast<std::uint32_t>(0x1p127f),
       0x1.fffffep126f},
      // The largest double that a float still holds (a larger one is skipped
      // as beyond single precision).
      {115, 255, 8, std::bit_cast<std::uint64_t>(-0x1.fffffep127), std::bit_cast<std::uint64_t>(0x1p1023),
       -0x1.fffffep127f},
      {115, 254, 4, 0, 0xffc00001u, 0.0f},                 // a NaN of any sign and payload
      {115, 255, 8, 0, 0x7ff0000000000001ull, 0.0f},
      {111, 251, 1, 101, 127, 101.0f},                     // one code per type before 113
      {111, 252, 2, 32741, 32767, 32741.0f},
      {111, 253, 4, 2147483621, 2147483647, 2147483621.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.release) + " type " + std::to_string(c.type) + " " +
                 std::to_string(c.missing));
    Bytes data;
    // Both records share the label "a", the long date 100 and the byte count 5. Only the value
    // column differs between them.
    for (std::uint64_t v : {c.reading, c.missing}) {
      PutText(data, "a", 1);
      // Day 100 is serial 21916 + 100 = 22016, which is inside the readable range, so the date
      // never causes a skip here.
      Put(data, 100, 4);
      Put(data, v, c.width);
      data.push_back(5);
    }
    TempFile file(
        BinaryDta(c.release, {{1, "varname"}, {253, "date"}, {c.type, "value"}, {251, "n"}}, 2, data));
    ReadRun run;
    ReadFile(run, file.path());
    ASSERT_EQ(run.rc, 0) << run.out;
    ASSERT_EQ(run.state.nRec, 1);
    // The reading matches exactly after narrowing, so none of the types loses it.
    EXPECT_EQ(run.state.inRecord[1].value, c.value);
    // The kept record is case 1, because the missing one came second.
    EXPECT_EQ(run.state.inRecord[1].caseNo, 1);
    EXPECT_NE(run.out.find("Skipped 1 of 2 records: 1 with a missing value.\n"), std::string::npos);
  }
}

TEST(ReadDtaMissing, SkippedRecordsLeaveNoGapAndKeepTheirCaseNumbers) {
  // Dates: a missing one, one beyond any calendar, a reading; counts: missing, 0.
  Bytes data;
  // The NaN is a missing float date, and 1e20 is beyond any calendar. Days 100 and 200 become
  // serials 22016 and 22116.
  const float dates[] = {std::numeric_limits<float>::quiet_NaN(), 1e20f, 100.0f, 200.0f};
  // 32741 is the smallest missing code of a 2-byte int in release 115. The counts of the first two
  // records are never used, because their dates skip them.
  const std::uint16_t counts[] = {7, 7, 32741, 0};
  for (int i = 0; i < 4; ++i) {
    PutText(data, "s", 1);
    PutFloat(data, dates[i]);
    PutFloat(data, 1.0f + i);
    Put(data, counts[i], 2);
  }
  TempFile file(BinaryDta(115, {{1, "varname"}, {254, "date"}, {254, "value"}, {252, "n"}}, 4, data));
  ReadRun run;
  ReadFile(run, file.path());
  ASSERT_EQ(run.rc, 0);
  EXPECT_NE(run.out.find("Skipped 2 of 4 records: 1 with a missing date, 1 with a date out of range.\n"),
            std::string::npos) << run.out;
  const RunState& s = run.state;
  ASSERT_EQ(s.nRec, 2);
  // `inRecord` is 1-based with an unused slot 0, so two kept records give size 3. The skipped
  // records leave no hole.
  ASSERT_EQ(s.inRecord.size(), 3u);
  EXPECT_EQ(s.inRecord[1].caseNo, 3);
  EXPECT_EQ(s.inRecord[2].caseNo, 4);
  // A missing count and a count of 0 both fall back to 1000 cases.
  EXPECT_EQ(s.inRecord[1].ncases, 1000);  // a missing count is unknown
  EXPECT_EQ(s.inRecord[2].ncases, 1000);  // as a count of 0 is
  EXPECT_EQ(s.minDate, 22016);
  EXPECT_EQ(s.maxDate, 22116);
}

// Each fixture holds the same four date texts in its date column, either fixed-width or as strL
// references.
TEST(ReadDtaDates, TextDatesAreEchoedAndUnreadableOnesSkipped) {
  // The same texts as fixed-width texts and as long texts (strL), whose
  // labels and later columns must come out alike.
  for (const char* name : {"textdate-v114-lsf.dta", "textdate-v118-msf.dta",
                           "strltextdate-v117-lsf.dta", "strltextdate-v118-lsf.dta",
                           "strltextdate-v119-lsf.dta"}) {
    SCOPED_TRACE(name);
    ReadRun run;
    ReadFile(run, DataPath(name));
    ASSERT_EQ(run.rc, 0) << run.out;
    // The label and value checks make sure that reading the date texts does not shift the columns
    // after them.
    EXPECT_EQ(run.state.inRecord[2].varname, "x");
    EXPECT_EQ(run.state.inRecord[3].varname, "y");
    EXPECT_EQ(run.state.inRecord[3].value, 3.0f);
    EXPECT_EQ(run.state.inRecord[3].ncases, 300);
    // Each accepted record echoes its serial and its date as month/day/year, in file order. The
    // last line names the roles that were found.
    EXPECT_TRUE(run.out.ends_with("\n36234 3/15/1999\n37956 12/1/2003\n21916 1/1/1960\n"
                                  "36585 2/29/2000\n"
                                  "Column roles: label=varname, date=date, value=value, "
                                  "cases=ncases\n")) << run.out;
    EXPECT_EQ(run.state.nRec, 4);
    EXPECT_EQ(run.state.sngDate[1], 36234.0f);
    // 2/29/2000 must be accepted as a leap day and kept as month, day and year.
    EXPECT_EQ(run.state.inRecord[4].month, 2);
    EXPECT_EQ(run.state.inRecord[4].day, 29);
    EXPECT_EQ(run.state.inRecord[4].year, 2000);
  }
  {
    // --quiet leaves out the echo of every record, and only that.
    ReadRun quiet;
    // Setting `script.quiet` before the read drops the per-record echo lines but still keeps all
    // four records.
    quiet.state.script.quiet = true;
    ReadFile(quiet, DataPath("textdate-v114-lsf.dta"));
    ASSERT_EQ(quiet.rc, 0) << quiet.out;
    EXPECT_EQ(quiet.out.find("3/15/1999"), std::string::npos) << quiet.out;
    EXPECT_EQ(quiet.state.nRec, 4);
  }
  // A date text longer than 11 characters is read whole; one that is not
  // month/day/year makes its record skipped.
  Bytes data;
  // "003/015/001999" has leading zeros and is 14 characters long, yet reads as 3/15/1999.
  // "19990315" has no slashes and is skipped. The two-digit year "24" becomes 2024, serial 45413.
  for (const char* text : {"003/015/001999", "19990315", "5/1/24"}) {
    PutText(data, "v", 1);
    PutText(data, text, 14);
    PutFloat(data, 1.0f);
  }
  TempFile file(BinaryDta(115, {{1, "varname"}, {14, "date"}, {254, "value"}}, 3, data));
  ReadRun run;
  // Only the n role is asked for here. "varname", "date" and "value" are found by name.
  ReadFile(run, file.path(), "0");
  ASSERT_EQ(run.rc, 0) << run.out;
  EXPECT_NE(run.out.find("\n36234 3/15/1999\n45413 5/1/2024\n"
                         "Skipped 1 of 3 records: 1 with a date text that is not month/day/year.\n"),
            std::string::npos) << run.out;
  EXPECT_EQ(run.state.nRec, 2);
  EXPECT_EQ(run.state.inRecord[2].caseNo, 3);
  // `sngDate` stays indexed by case number (3), while `inRecord` is compacted (2).
  EXPECT_EQ(run.state.sngDate[3], 45413.0f);  // dates stay indexed by case
  EXPECT_EQ(run.state.inRecord[2].year, 2024);
}

// Release 113 keeps its display formats in 12 bytes, release 115 in 49; a
// date column's format says its unit. Each file has a long and a double date
// column; the role goes to one by name, the other is left alone.
TEST(ReadDtaDates, TheDisplayFormatGivesTheDateUnit) {
  // The long and the double column carry the same values and the same format. Only the name "date"
  // decides which one is read.
  struct Case {
    int release;
    std::string format;
    std::int32_t count[3];       // the date column's values (the third is out of range)
    float serial[2];             // the days of the first two records
  };
  // For %tm, -1 is December 1959 and 0 is January 1960 (21916). For %tq, 174 quarters after 1960Q1
  // is 2003Q3, so July 1. %td and the non-date %9.0g both count days: -1 → 21915 and 14610 →
  // 36526. The third value falls outside the readable years in every unit.
  const Case cases[] = {
      {113, "%tm", {-1, 0, 100000}, {static_cast<float>(MDY2serial(1959, 12, 1)), 21916.0f}},
      {115, "%-tqCCYY!Qq", {-1, 174, 100000}, {static_cast<float>(MDY2serial(1959, 10, 1)),
                                                static_cast<float>(MDY2serial(2003, 7, 1))}},
      {115, "%tdCCYY-NN-DD", {-1, 14610, 100000000}, {21915.0f, 36526.0f}},
      {113, "%9.0g", {-1, 14610, 100000000}, {21915.0f, 36526.0f}},
  };
  for (const Case& c : cases) {
    // The role is swapped between the long and the double column, so both storage types get
    // checked for each format.
    for (const bool doubles : {false, true}) {
      SCOPED_TRACE(std::to_string(c.release) + " " + c.format + (doubles ? " double" : " long"));
      Bytes data;
      for (std::int32_t count : c.count) {
        PutText(data, "v", 1);
        Put(data, static_cast<std::uint32_t>(count), 4);
        // The same count is stored as a double, which holds these integers exactly.
        PutDouble(data, count);
        PutFloat(data, 1.0f);
      }
      const std::string longName = doubles ? "other" : "date";
      const std::string doubleName = doubles ? "date" : "other";
      TempFile file(BinaryDta(c.release,
                              {{1, "varname"}, {253, longName, c.format}, {255, doubleName, c.format},
                               {254, "value"}},
                              3, data));
      ReadRun run;
      // "0" answers the n question; there is no count column.
      ReadFile(run, file.path(), "0");
      ASSERT_EQ(run.rc, 0) << run.out;
      ASSERT_EQ(run.state.nRec, 2);
      EXPECT_EQ(run.state.sngDate[1], c.serial[0]);
      EXPECT_EQ(run.state.sngDate[2], c.serial[1]);
      EXPECT_NE(run.out.find("Skipped 1 of 3 records: 1 with a date out of range.\n"),
                std::string::npos) << run.out;
    }
  }
}

TEST(ReadDtaRoles, AsksForAMissingRoleAndTakesTheAnswer) {
  TempFile file(ThreeColumnFile(115));
  // The question lists every column by its 1-based number. Its text is checked right after the
  // header-size line.
  const std::string question =
      "ZLevo64 did not find a column label for n. enter a number from this list or cancel to "
      "abort:1  varname\n2  date\n3  value\n";
  struct Case {
    std::string answer;
    std::int64_t count1;  // the first record's case count
  };
  // Any answer outside the list means no case counts.
  for (const Case& c : {Case{"0", 1000}, Case{"3", 2}, Case{"9", 1000},
                        Case{"-1", 1000}}) {
    SCOPED_TRACE(c.answer);
    ReadRun run;
    ReadFile(run, file.path(), c.answer);
    ASSERT_EQ(run.rc, 0);
    EXPECT_NE(run.out.find("\nHeader size is 713 bytes.\n\n" + question), std::string::npos) << run.out;
    EXPECT_EQ(run.state.inRecord[1].ncases, c.count1);
  }
}

TEST(ReadDtaRoles, EndedInputEndsTheRunAndLeavesTheRecords) {
  TempFile file(ThreeColumnFile(115));
  ReadRun run;
  // This record was put there before the read. It must still be there after input ends, so the
  // reader clears nothing before its answers are complete.
  run.state.inRecord.resize(2);
  run.state.inRecord[1].varname = "before";
  // An answer string made only of spaces ends the input at the first question.
  ReadFile(run, file.path(), "  ");
  EXPECT_EQ(run.rc, kExitInputEnded);
  EXPECT_TRUE(run.out.ends_with("abort:1  varname\n2  date\n3  value\n"
                                "\nInput ended while waiting for an answer.\n")) << run.out;
  // No records were read, so nRec is 0 even though the old record is still in the vector.
  EXPECT_EQ(run.state.nRec, 0);
  ASSERT_EQ(run.state.inRecord.size(), 2u);
  EXPECT_EQ(run.state.inRecord[1].varname, "before");
}

// None of the names a–d matches a role, so all four are asked for. The answers "1 2 4 3" give
// value = d (4.0) and n = c (3.0).
TEST(ReadDtaRoles, AsksInRoleOrderAndTheLastMatchingColumnWins) {
  Bytes data;
  PutText(data, "x", 1);
  Put(data, 1, 2);
  PutFloat(data, 3.0f);
  PutFloat(data, 4.0f);
  TempFile unnamed(BinaryDta(115, {{1, "a"}, {252, "b"}, {254, "c"}, {254, "d"}}, 1, data));
  ReadRun run;
  ReadFile(run, unnamed.path(), "1 2 4 3");
  ASSERT_EQ(run.rc, 0);
  std::size_t at = 0;
  // `at` moves forward with each search, so the questions must come in the role order variable,
  // date, value, n.
  for (const char* role : {"variable", "date", "value", "n"}) {
    at = run.out.find(std::string("column label for ") + role + ". ", at);
    ASSERT_NE(at, std::string::npos) << role;
  }
  EXPECT_EQ(run.state.inRecord[1].value, 4.0f);
  EXPECT_EQ(run.state.inRecord[1].ncases, 3);

  // The value 4.0 shows that the fourth column, PctLeft, takes the value role by name over the
  // column named "value", because it is the later match.
  TempFile named(BinaryDta(115, {{1, "varname"}, {252, "date"}, {254, "value"}, {254, "PctLeft"}}, 1, data));
  ReadFile(run, named.path(), "0");
  ASSERT_EQ(run.rc, 0);
  EXPECT_EQ(run.state.inRecord[1].value, 4.0f);
}

// The series label, date and value need a column: an answer outside 1..K
// is told so and the question comes again, until a column or the end of input.
TEST(ReadDtaRoles, AsksAgainUntilARequiredRoleHasAColumn) {
  Bytes data;
  PutText(data, "x", 1);
  Put(data, 1, 2);
  PutFloat(data, 3.0f);
  // The label column is named "a", so the variable role must be answered. Date and value are found
  // by name.
  TempFile file(BinaryDta(115, {{1, "a"}, {252, "date"}, {254, "value"}}, 1, data));
  const std::string question =
      "ZLevo64 did not find a column label for variable. enter a number from this list or cancel "
      "to abort:1  a\n2  date\n3  value\n";
  // A rejected answer prints the valid range and then repeats the whole question.
  const std::string again = "Please enter a column number from 1 to 3.\n" + question;
  struct Case {
    std::string answers;
    int rc;
    std::string dialog;  // everything the dialog prints
  };
  // In "0 4 -1 1 0", three rejections come before "1"; the final "0" declines n. With "7", one
  // rejection is followed by the end of input. "Cancel" gives status 99 and a cancelled message.
  const Case cases[] = {
      {"0 4 -1 1 0", 0, question + again + again + again +
           "ZLevo64 did not find a column label for n. enter a number from this list or cancel to "
           "abort:1  a\n2  date\n3  value\n"},
      {"1abc 0", 0, question + "ZLevo64 did not find a column label for n."},  // atoi reads 1
      {"7", kExitInputEnded, question + again + "\nInput ended while waiting for an answer.\n"},
      // As the question offers: cancel ends the reading, and the run.
      {"0 Cancel", 99, question + again + "\nReading " + file.path() + " cancelled.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ReadRun run;
    ReadFile(run, file.path(), c.answers);
    ASSERT_EQ(run.rc, c.rc) << run.out;
    // The comparison starts at the first question, so the header echo before it plays no part.
    const std::size_t at = run.out.find("ZLevo64 did not find");
    ASSERT_NE(at, std::string::npos) << run.out;
    EXPECT_TRUE(run.out.substr(at).starts_with(c.dialog)) << run.out;
    if (c.rc == 0) {
      ASSERT_EQ(run.state.nRec, 1);
      EXPECT_EQ(run.state.inRecord[1].varname, "x");
      // n was declined or never reached, so the single record counts 1000.
      EXPECT_EQ(run.state.inRecord[1].ncases, 1000);
    }
  }
}

// A numeric series-label column gives the label of each value, and the
// number itself where there is no label; a missing number leaves the record
// out, counted.
TEST(ReadDtaLabels, NumbersWithoutLabelsAreWrittenOutAndMissingOnesSkipped) {
  // As signed bytes, 3 stays 3 and 0xFB is -5. 101 is the byte missing code, so that record is
  // skipped and counted as a missing series label.
  Bytes bytes;
  for (std::uint8_t b : {3, 101, 0xFB}) {
    bytes.push_back(b);
    PutFloat(bytes, 1.0f);
  }
  TempFile byteLabels(BinaryDta(115, {{251, "varname"}, {254, "value"}}, 3, bytes));
  ReadRun run;
  // "2" gives the date role to column 2 (value), and "0" declines n. The summary line shows both
  // choices.
  ReadFile(run, byteLabels.path(), "2 0");
  ASSERT_EQ(run.rc, 0) << run.out;
  EXPECT_TRUE(run.out.ends_with("Skipped 1 of 3 records: 1 with a missing series label.\n"
                                "Warning: 1 of 3 records (33.3%) could not be read and were "
                                "skipped.\n"
                                "Column roles: label=varname, date=value, value=value; no column "
                                "of case counts (each record counts 1000 cases)\n"))
      << run.out;
  ASSERT_EQ(run.state.nRec, 2);
  EXPECT_EQ(run.state.inRecord[1].varname, "3");
  EXPECT_EQ(run.state.inRecord[2].varname, "-5");
  // The record with label -5 was the third case, so its caseNo is 3.
  EXPECT_EQ(run.state.inRecord[2].caseNo, 3);

  bytes.clear();
  // Float labels are written in their shortest form: 2.5, 7 and -0.1, with no trailing zeros and
  // no rounding noise.
  for (float f : {2.5f, 7.0f, -0.1f}) {
    PutFloat(bytes, f);
    PutFloat(bytes, 1.0f);
  }
  TempFile floatLabels(BinaryDta(115, {{254, "varname"}, {254, "value"}}, 3, bytes));
  ReadFile(run, floatLabels.path(), "2 0");
  ASSERT_EQ(run.rc, 0) << run.out;
  EXPECT_EQ(run.state.inRecord[1].varname, "2.5");
  EXPECT_EQ(run.state.inRecord[2].varname, "7");
  EXPECT_EQ(run.state.inRecord[3].varname, "-0.1");
}

// A long-text reference splits into (v, o) by release, each part in the
// file's byte order.
TEST(ReadDtaLongText, ReferencesSplitByRelease) {
  // The same eight bytes are read in both byte orders. The expected keys show the split: 117 has 4
  // + 4 bytes, 118 has 2 + 6 bytes and 119 has 3 + 5 bytes. For example, 118 lsf gives v = 5 and o
  // = 0x020000000100.
  const std::uint8_t lsf[8] = {5, 0, 0, 1, 0, 0, 0, 2};
  const std::uint8_t msf[8] = {0, 0, 0, 5, 1, 0, 0, 2};
  struct Case {
    int release;
    const std::uint8_t* bytes;
    bool big;
    StrLKey key;
  };
  const Case cases[] = {
      {117, lsf, false, {0x01000005, 0x02000000}}, {118, lsf, false, {5, 0x020000000100}},
      {119, lsf, false, {5, 0x0200000001}}, {117, msf, true, {5, 0x01000002}},
      {118, msf, true, {0, 0x000501000002}},           {119, msf, true, {0, 0x0501000002}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.release) + (c.big ? " msf" : " lsf"));
    EXPECT_EQ(SplitStrLReference(c.bytes, c.release, c.big), c.key);
  }
}

// ---- Damaged files ------------------------------------------------------------

std::size_t Find(const Bytes& b, const std::string& text) {
  // The file bytes are viewed as text, so tag names can be found by searching.
  std::string_view all(reinterpret_cast<const char*>(b.data()), b.size());
  std::size_t at = all.find(text);
  // A missing text fails the test here, and `npos` is returned. A caller that used that result as
  // an offset would fall outside the buffer.
  EXPECT_NE(at, std::string_view::npos) << text;
  return at;
}

void PutAt(Bytes& b, std::size_t at, std::uint64_t v, int width) {
  // Writes `width` bytes low byte first. The "N negative" case relies on this: 0xFFFFFFFB is read
  // back as -5.
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(ReadDtaDamaged, SaysWhatIsWrongAndReturns99) {
  const Bytes binary = ThreeColumnFile(115);
  const Bytes tagged = ReadBytes(DataPath("records-v118-lsf.dta"));
  // These offsets point just past the opening tags, at the first map entry and at the label's
  // 2-byte length.
  const std::size_t map = Find(tagged, "<map>") + 5;
  const std::size_t label = Find(tagged, "<label>") + 7;
  struct Case {
    const char* what;
    const Bytes& base;
    std::function<void(Bytes&)> damage;
    std::string reason;
  };
  // Binary offsets: K is 2 bytes at 4 and N is 4 bytes at 6. The expansion field sits near the end
  // of the 713-byte header. With one byte removed, the 749-byte file has 748 bytes. In the tagged
  // file, bytes 29–30 are the release digits and 79 is N. The map entries are 8 bytes each.
  const Case cases[] = {
      {"empty", binary, [](Bytes& b) { b.clear(); }, "the file is empty"},
      {"cut header", binary, [](Bytes& b) { b.resize(60); }, "the file ends inside its header"},
      {"cut names", binary, [](Bytes& b) { b.resize(150); }, "the file ends inside its column names"},
      {"cut data", binary, [](Bytes& b) { b.pop_back(); },
       "the file is too short for its 2 records of 18 bytes from offset 713 (it has 748 bytes)"},
      {"K too big", binary, [](Bytes& b) { PutAt(b, 4, 60000, 2); }, "the file ends inside its type list"},
      {"N too big", binary, [](Bytes& b) { PutAt(b, 6, 1000000, 4); },
       "the file is too short for its 1000000 records"},
      {"N negative", binary, [](Bytes& b) { PutAt(b, 6, 0xFFFFFFFB, 4); }, "the record count -5 is negative"},
      // Files named .dta that are no Stata file show how they start.
      {"byte order", binary, [](Bytes& b) { b[1] = 7; },
       R"(not a Stata file: it starts with "s\x07\x01\x00\x03\x00\x02\x00\x00\x00\x00\x00\x00\x00\x00\x00...")"},
      {"a csv file", binary,
       [](Bytes& b) {
         const std::string csv = ",VarName,Date\n0,a,1995-01-18\n";
         b.assign(csv.begin(), csv.end());
       },
       R"(not a Stata file: it starts with ",VarName,Date\x0A0,...")"},
      {"one byte", binary, [](Bytes& b) { b.assign(1, '<'); }, R"(not a Stata file: it starts with "<")"},
      {"a tag of its own", binary,
       [](Bytes& b) {
         const std::string xml = "<?xml>\xEF\xBB";
         b.assign(xml.begin(), xml.end());
       },
       R"(not a Stata file: it starts with "<?xml>\xEF\xBB")"},
      {"expansion length", binary, [](Bytes& b) { b[708] = 1; PutAt(b, 709, 0xFFFFFFFF, 4); },
       "an expansion field has the negative length -1"},
      {"expansion past end", binary, [](Bytes& b) { b[708] = 1; PutAt(b, 709, 100000, 4); },
       "the file ends inside its expansion fields"},
      {"cut tagged", tagged, [](Bytes& b) { b.resize(150); },
       "the <timestamp> element is not where it must be"},
      {"release text", tagged, [](Bytes& b) { b[30] = 'x'; }, "the release \"11x\" is not a number"},
      {"release 120", tagged, [](Bytes& b) { b[29] = '2'; b[30] = '0'; }, "release 120 files are not supported"},
      {"byteorder tag", tagged, [](Bytes& b) { b[42] = 'X'; }, "the <byteorder> element is not where it must be"},
      {"byteorder text", tagged, [](Bytes& b) { b[52] = 'X'; }, "the byte order \"XSF\" is neither LSF nor MSF"},
      {"label length", tagged, [label](Bytes& b) { PutAt(b, label, 3, 2); },
       "the <label> element is not where it must be"},
      {"label too long", tagged, [label](Bytes& b) { PutAt(b, label, 0xFFFF, 2); },
       "the file ends inside its data label"},
      {"map past end", tagged, [map](Bytes& b) { PutAt(b, map + 9 * 8, 1u << 30, 8); },
       "the map points outside the file"},
      {"map backwards", tagged, [map](Bytes& b) { PutAt(b, map + 4 * 8, 4500, 8); },
       "the map points outside the file"},
      {"map astray", tagged,
       [map](Bytes& b) { PutAt(b, map + 4 * 8, b[map + 32] + 256 * b[map + 33] - 10, 8); },
       "the <data> element is not where it must be"},
      {"type code", tagged, [map](Bytes& b) { PutAt(b, map + 14 * 8 + 6 + 16, 0, 2); },
       "column 1 has the unknown type code 0"},
      {"N one more", tagged, [](Bytes& b) { b[79] = 8; }, "the data section does not end where its 8 records say"},
      {"N huge", tagged, [](Bytes& b) { PutAt(b, 79, 1ull << 40, 8); },
       "the file is too short for its 1099511627776 records"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = c.base;
    c.damage(bytes);
    TempFile file(bytes);
    ReadRun run;
    // The four "0" answers cover any role questions, so a refusal, not the end of input, decides
    // the status.
    ReadFile(run, file.path(), "0 0 0 0");
    EXPECT_EQ(run.rc, 99);
    const std::string told = "Unable to read " + file.path() + ": " + c.reason;
    EXPECT_NE(run.out.find(told), std::string::npos) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n"));
    // The selection scan walks the same header and refuses alike.
    const zlevo::Expected<zlevo::CaseValues> scan = QueryDta(file.path(), {});
    ASSERT_FALSE(scan);
    EXPECT_EQ(scan.error().code, zlevo::Errc::kReadFailed);
    EXPECT_NE(scan.error().message.find(told), std::string::npos) << scan.error().message;
  }
}

// Cut anywhere before the end of its records, a file is refused, never read
// past its end (the sanitizer build watches that).
TEST(ReadDtaDamaged, EveryCutBeforeTheLastRecordIsRefused) {
  const Bytes tagged = ReadBytes(DataPath("missing-v117-msf.dta"));
  const Bytes binary = ReadBytes(DataPath("missing-v114-msf.dta"));
  for (const Bytes* whole : {&tagged, &binary}) {
    // For the tagged file, every cut up to just past "</data>" is tried. For the binary file,
    // every cut short of its full size is tried.
    const std::size_t end = whole == &tagged ? Find(tagged, "</data>") + 7 : whole->size();
    for (std::size_t size = 0; size < end; ++size) {
      // Each size makes a fresh prefix file, from 0 bytes up to one byte before `end`.
      TempFile file(Bytes(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(size)));
      ReadRun run;
      ReadFile(run, file.path());
      ASSERT_EQ(run.rc, 99) << size << "\n" << run.out;
      ASSERT_NE(run.out.find("Unable to read "), std::string::npos) << size;
    }
  }
}

// Damaged long texts or value labels refuse the file when a role needs
// them; the selection scan, which passes over them, still reads it.
TEST(ReadDtaDamaged, LongTextsAndValueLabelsAreCheckedWhenARoleNeedsThem) {
  const Bytes strl = ReadBytes(DataPath("strllabel-v118-lsf.dta"));
  const Bytes tagged = ReadBytes(DataPath("encoded-v118-lsf.dta"));
  const Bytes binary = ReadBytes(DataPath("encoded-v114-lsf.dta"));
  // `data` points at the first record's strL reference and `gso` at the first "GSO" block. `lbl`
  // marks the first value-label table.
  const std::size_t data = Find(strl, "<data>") + 6;
  const std::size_t gso = Find(strl, "<strls>") + 7;
  const std::size_t lbl = Find(tagged, "<lbl>");
  struct Case {
    const char* what;
    const Bytes& base;
    std::function<void(Bytes&)> damage;
    std::string reason;
  };
  // In release 118 a reference is a 2-byte v and a 6-byte o, so data+2 patches o. In a GSO block,
  // the type byte follows 15 bytes of "GSO", v and o, and the 4-byte length follows it. A label
  // table has a 4-byte length, a 129-byte name and 3 padding bytes before its entry count.
  const Case cases[] = {
      {"reference astray", strl, [data](Bytes& b) { PutAt(b, data + 2, 99, 6); },
       "record 1 of column 1 (varname) refers to a long text that the file does not hold"},
      {"strls misplaced", strl, [gso](Bytes& b) { b[gso - 2] = 'X'; },
       "the <strls> element is not where the map says"},
      {"GSO misspelt", strl, [gso](Bytes& b) { b[gso + 2] = 'X'; },
       "the <strls> element is damaged at offset " + std::to_string(gso)},
      {"GSO type", strl, [gso](Bytes& b) { b[gso + 15] = 131; }, "a long text has the unknown type 131"},
      {"GSO too long", strl, [gso](Bytes& b) { PutAt(b, gso + 16, 1u << 30, 4); },
       "the file ends inside a long text"},
      {"lbl misspelt", tagged, [lbl](Bytes& b) { b[lbl + 3] = 'X'; },
       "the <value_labels> element is damaged at offset " + std::to_string(lbl)},
      {"lbl too long", tagged, [lbl](Bytes& b) { PutAt(b, lbl + 5, 1u << 30, 4); },
       "the file ends inside its value labels"},
      {"table count", tagged, [lbl](Bytes& b) { PutAt(b, lbl + 5 + 4 + 129 + 3, 1000, 4); },
       "a value-label table is damaged"},
      {"names misplaced", tagged,
       [](Bytes& b) { b[Find(b, "<value_label_names>") + 1] = 'X'; },
       "the <value_label_names> element is not where the map says"},
      {"binary cut", binary, [](Bytes& b) { b.pop_back(); }, "the file ends inside its value labels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes bytes = c.base;
    c.damage(bytes);
    TempFile file(bytes);
    ReadRun run;
    ReadFile(run, file.path());
    EXPECT_EQ(run.rc, 99);
    EXPECT_TRUE(run.out.ends_with("Unable to read " + file.path() + ": " + c.reason + "\n"))
        << run.out;
    // The scan asks only for column 4 and passes over the strls and labels, so it still succeeds
    // and returns that column's values.
    const zlevo::Expected<zlevo::CaseValues> scan = QueryDta(file.path(), {4});
    ASSERT_TRUE(scan) << scan.error().message;
    ASSERT_NE(scan->Of(4), nullptr);
    // The third value of column 4 is 2.0 in the strL fixture and 0.0 in the encoded ones. The
    // damage elsewhere does not change it.
    EXPECT_EQ((*scan->Of(4))[2], c.base == strl ? 2.0f : 0.0f);
  }
}

TEST(ReadDtaDamaged, AMisplacedTagIsNamedFirst) {
  Bytes bytes = ReadBytes(DataPath("records-v118-lsf.dta"));
  bytes[42] = 'X';  // "<bXteorder>"
  TempFile file(bytes);
  ReadRun run;
  ReadFile(run, file.path());
  // The failed read is first named by its tag, "Read failure reading <byteorder>", and then the
  // refusal line follows.
  EXPECT_TRUE(run.out.ends_with("release: 118\nRead failure reading <byteorder>\nUnable to read " +
                                file.path() + ": the <byteorder> element is not where it must be\n"))
      << run.out;
}

// A map that misses the formats element leaves every date a day count, as
// files were read before the formats mattered: a %tc date of 0 stays day 0,
// the later ones fall outside the readable years.
TEST(ReadDtaDates, WithoutItsFormatsAFileCountsDays) {
  Bytes bytes = ReadBytes(DataPath("dates-tc-v118-lsf.dta"));
  const std::size_t map = Find(bytes, "<map>") + 5;
  // Map entry 5 is zeroed, so the reader never sees the %tc format and treats every date as a day
  // count.
  PutAt(bytes, map + 5 * 8, 0, 8);
  TempFile file(bytes);
  ReadRun run;
  ReadFile(run, file.path());
  ASSERT_EQ(run.rc, 0) << run.out;
  ASSERT_EQ(run.state.nRec, 1);
  // The %tc value 0 is read as day 0, serial 21916. The other five values, taken as days, fall
  // outside the readable years, and one date is missing.
  EXPECT_EQ(run.state.sngDate[4], 21916.0f);
  EXPECT_NE(run.out.find("Skipped 6 of 7 records: 1 with a missing date, 5 with a date out of "
                         "range.\n"), std::string::npos) << run.out;
}

TEST(ReadDtaOpen, AFileThatCannotBeOpened) {
  ReadRun run;
  // The path cannot be opened, so the output is a single line with the system's error text, and
  // the status is 99.
  ReadFile(run, "/nonexistent/folder/none.dta");
  EXPECT_EQ(run.rc, 99);
  EXPECT_EQ(run.out, "Unable to open /nonexistent/folder/none.dta: No such file or directory\n");
}

}  // namespace
