// A Stata file through the library alone: what its header says as far as
// it can be read, and its records by the roles a caller gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stata/dta_test_util.h"
#include "zlevo/read.h"

using namespace dta_test;
using Part = zlevo::StataHeader::Part;

namespace {

// The header as the listener hears of it, failure or not.
struct HeaderLog : zlevo::ReadListener {
  std::vector<zlevo::StataHeader> headers;
  void StataHeaderRead(const zlevo::StataHeader& header) override { headers.push_back(header); }
};

TEST(StataFile, TellsTheHeaderAsFarAsItCouldBeRead) {
  const Bytes tagged = ReadBytes(DataPath("records-v118-lsf.dta"));
  const Bytes binary = ReadBytes(DataPath("records-v114-lsf.dta"));
  const std::vector<Part> wholeTagged = {
      Part::kFileSize, Part::kRelease,   Part::kBanner, Part::kReleaseText, Part::kByteOrder,
      Part::kColumnCount, Part::kRecordCount, Part::kLabel, Part::kTimestamp, Part::kMap,
      Part::kTypes, Part::kTypesEnd, Part::kNames, Part::kSkipped};
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<Part> parts;
    std::vector<int> typeCodes;
  };
  Bytes badOrder = tagged;
  badOrder[42] = 'X';  // "<bXteorder>"
  Bytes badType = tagged;
  badType[std::string_view(reinterpret_cast<const char*>(tagged.data()), tagged.size())
              .find("<variable_types>") + 16 + 2] = 0;  // column 2: code 0
  Bytes oldRelease = binary;
  oldRelease[0] = 105;
  const Case cases[] = {
      {"tagged", tagged, wholeTagged, {7, 253, 255, 252, 251, 252}},
      {"binary", binary,
       {Part::kFileSize, Part::kRelease, Part::kBanner, Part::kCounts, Part::kTypes, Part::kNames,
        Part::kSkipped, Part::kHeaderSize},
       {7, 253, 255, 252, 251, 252}},
      {"misplaced byte order", badOrder,
       {Part::kFileSize, Part::kRelease, Part::kBanner, Part::kReleaseText}, {}},
      // The type list stops before the unknown code.
      {"unknown type code", badType,
       std::vector<Part>(wholeTagged.begin(), wholeTagged.begin() + 11), {7}},
      {"release 105", oldRelease, {Part::kFileSize, Part::kRelease}, {}},
      {"empty", {}, {Part::kFileSize}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeaderLog log;
    const zlevo::Expected<zlevo::StataFile> file = zlevo::OpenStataBytes(
        std::string(c.bytes.begin(), c.bytes.end()), "x.dta", &log);
    ASSERT_EQ(log.headers.size(), 1u);
    const zlevo::StataHeader& h = log.headers[0];
    EXPECT_EQ(h.parts, c.parts);
    EXPECT_EQ(h.typeCodes, c.typeCodes);
    EXPECT_EQ(h.fileSize, static_cast<std::int64_t>(c.bytes.size()));
    EXPECT_EQ(file.ok(), c.parts.back() == Part::kSkipped || c.parts.back() == Part::kHeaderSize);
  }

  HeaderLog log;
  const zlevo::Expected<zlevo::StataFile> file =
      zlevo::OpenStataBytes(std::string(tagged.begin(), tagged.end()), "x.dta", &log);
  ASSERT_TRUE(file);
  const zlevo::StataHeader& h = file->header();
  EXPECT_EQ(h.release, 118);
  EXPECT_EQ(h.releaseText, "118");
  EXPECT_EQ(h.byteOrder, "LSF");
  EXPECT_EQ(h.K, 6);
  EXPECT_EQ(h.N, 7);
  EXPECT_EQ(h.timestamp, "01 Mar 2024 09:30");
  EXPECT_EQ(h.names, (std::vector<std::string>{"VarName", "Date", "Value", "N", "topic", "subtopic"}));
  EXPECT_EQ(file->columns(),
            (std::vector<std::string>{"", "varname", "date", "value", "n", "topic", "subtopic"}));
}

TEST(StataFile, ReadsTheRecordsByTheRolesTheCallerGives) {
  const zlevo::Expected<zlevo::StataFile> file =
      zlevo::OpenStataFile(DataPath("records-v114-lsf.dta"));
  ASSERT_TRUE(file) << file.error().message;
  // The topic as the value, the subtopic as the case count; no label column.
  zlevo::ColumnRoles roles;
  roles.date = 2;
  roles.value = 5;
  roles.count = 6;
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadStataRecords(*file, roles, 2024);
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->roles.value, 5);
  ASSERT_EQ(read->readings.size(), 7u);  // the missing value is in another column now
  EXPECT_TRUE(read->skipped.empty());
  EXPECT_EQ(read->seriesCount, 1);  // every label empty
  // As records.csv lists them.
  const float topics[] = {1, 1, 1, 2, 2, 3, 1};
  const std::int64_t subtopics[] = {1, 2, 3, 1, 5, 2, 4};
  for (const zlevo::Reading& r : read->readings) {
    EXPECT_EQ(r.varname, "");
    EXPECT_EQ(r.value, topics[r.caseNo - 1]) << r.caseNo;
    EXPECT_EQ(r.ncases, subtopics[r.caseNo - 1]) << r.caseNo;
  }

  // Roles by name alone: a file whose columns name no value has none.
  Bytes data;
  PutText(data, "a", 1);
  Put(data, 100, 4);
  PutFloat(data, 1.0f);
  TempFile unnamed(BinaryDta(115, {{1, "varname"}, {253, "date"}, {254, "score"}}, 1, data));
  const zlevo::Expected<zlevo::FileReadings> byName = zlevo::ReadFile(unnamed.path(), 2024);
  ASSERT_FALSE(byName);
  EXPECT_EQ(byName.error().code, zlevo::Errc::kMissingColumn);
  EXPECT_EQ(byName.error().message, "No column of " + unnamed.path() +
                                        " is named for the value (value, index, dlpct or pctleft)");
}

}  // namespace
