// The whitespace text reader as a library function: what it returns, what
// it tells a listener and in which order, and how it fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zlevo/read.h"

namespace {

using zlevo::Errc;
using zlevo::Field;
using zlevo::SkipReason;

// Mirrors the fields of SkippedRecord so a whole list of skips can be compared in one EXPECT_EQ
// through the defaulted ==.
struct Skip {
  std::int64_t recordNo;
  Field field;
  std::string text;
  SkipReason reason;
  int fieldsRead;
  bool operator==(const Skip&) const = default;
};

TEST(TextReader, ReturnsTheReadingsInOrderAndEverySkippedRecordWithItsReason) {
  // The header line is not a record; records are numbered from 1 on the line after it, and the
  // last line ends without a newline.
  const std::string content =
      "varname date value ncases\n"
      "B 3/15/1998 45.5 0\n"                         // 1
      "A 1/1/2001 NA 1\n"                            // 2
      "A 12/31/99 2 7\n"                             // 3: 1999
      "A 2001 1 1\n"                                 // 4
      "A 1/1/2000-------------------- 1 1\n"         // 5
      "A 1/1/99999 1 1\n"                            // 6
      "A 1/1/2000 1e39 1\n"                          // 7
      "A 1/1/2000 1 10.5\n"                          // 8
      "B 6/1/1998 -3 +12\n"                          // 9
      "A 5/1/24 1.5 3\n"                             // 10: 2024
      "C 1/1/2000 4";                                // 11: three fields only
  const zlevo::Expected<zlevo::FileReadings> read =
      zlevo::ReadTextContent(content, "poll.txt", 2024);
  ASSERT_TRUE(read) << read.error().message;

  // Only the record cut short reports how many fields it got (3); every other skip carries 0
  // fields read.
  const std::vector<Skip> expected = {
      {2, Field::kValue, "NA", SkipReason::kNotANumber, 0},
      {4, Field::kDate, "2001", SkipReason::kNotADate, 0},
      {5, Field::kDate, "1/1/2000--------------------", SkipReason::kTooLong, 0},
      {6, Field::kDate, "1/1/99999", SkipReason::kYearOutOfRange, 0},
      {7, Field::kValue, "1e39", SkipReason::kBeyondSinglePrecision, 0},
      {8, Field::kCount, "10.5", SkipReason::kNotAWholeNumber, 0},
      {11, Field::kRecord, "", SkipReason::kCutShort, 3},
  };
  std::vector<Skip> skipped;
  for (const zlevo::SkippedRecord& s : read->skipped) {
    skipped.push_back({s.recordNo, s.field, s.text, s.reason, s.fieldsRead});
  }
  EXPECT_EQ(skipped, expected);
  // recordsInFile counts kept and skipped records alike: 4 kept plus 7 skipped makes 11.
  EXPECT_EQ(read->recordsInFile, 11);

  // B came first, so its series comes first; each series by date.
  struct Kept {
    const char* label;
    int year, month, day;
    float value;
    std::int64_t ncases;
  };
  // Record 1's count of 0 comes back as 1000, and record 9's -3 and +12 are read as -3 and 12. A's
  // readings are dated 1999 and 2024 because of the two-digit years in records 3 and 10.
  const Kept kept[] = {
      {"B", 1998, 3, 15, 45.5f, 1000}, {"B", 1998, 6, 1, -3.0f, 12},
      {"A", 1999, 12, 31, 2.0f, 7},    {"A", 2024, 5, 1, 1.5f, 3},
  };
  ASSERT_EQ(read->readings.size(), std::size(kept));
  for (std::size_t i = 0; i < std::size(kept); ++i) {
    const zlevo::Reading& r = read->readings[i];
    EXPECT_EQ(r.varname, kept[i].label) << i;
    EXPECT_EQ(r.year * 10000 + r.month * 100 + r.day,
              kept[i].year * 10000 + kept[i].month * 100 + kept[i].day) << i;
    EXPECT_EQ(r.value, kept[i].value) << i;
    EXPECT_EQ(r.ncases, kept[i].ncases) << i;
  }
  EXPECT_EQ(read->seriesCount, 2);
  EXPECT_EQ(read->earliest, 35869);  // 15 March 1998: 35,869 days after 30 December 1899
  EXPECT_EQ(read->latest, 45413);    // 1 May 2024
  EXPECT_TRUE(read->columns.empty());
}

// A listener hears of every record as it is read, kept and skipped
// interleaved, with the texts as the file writes them.
TEST(TextReader, TellsAListenerOfEachRecordInReadOrder) {
  // Log keeps one line per callback in arrival order; RecordKept gets the reading together with
  // the date and count texts taken from the file.
  struct Log : zlevo::ReadListener {
    std::vector<std::string> events;
    void RecordKept(const zlevo::RecordRead& r) override {
      events.push_back(std::to_string(r.recordNo) + " kept " + r.reading->varname + " " +
                       std::string(r.dateText) + " " + std::string(r.countText));
    }
    void RecordSkipped(const zlevo::SkippedRecord& s) override {
      events.push_back(std::to_string(s.recordNo) + " skipped " + s.text);
    }
  } log;
  const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadTextContent(
      "Z 03-15-98 1 +0\nY 1/1/2000 x 1\nX 1/1/2000 2 5\n", "poll.txt", 2024, &log);
  ASSERT_TRUE(read);
  // The case count as read, before 0 becomes 1000; the readings are ordered
  // afterwards, the events come in the file's order.
  EXPECT_EQ(log.events, (std::vector<std::string>{"1 kept Z 03-15-98 0", "2 skipped x",
                                                  "3 kept X 1/1/2000 5"}));
  // Z is the first series, so readings[0] is record 1, whose count of 0 was stored as 1000.
  EXPECT_EQ(read->readings[0].ncases, 1000);
}

TEST(TextReader, FailsWhenTheFileCannotBeReadOrHoldsNoRecord) {
  // A folder named after the process id keeps concurrent runs apart; inside it, a directory called
  // folder.txt opens but fails on reading, giving kReadFailed rather than kOpenFailed.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zlevo_text_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "folder.txt");
  const std::string empty = (dir / "empty.txt").string();
  const std::string header = (dir / "header.txt").string();
  // A zero-byte file and a file with only the header line both give kNoRecords.
  std::ofstream(empty).flush();
  std::ofstream(header) << "varname date value ncases\n";
  struct Case {
    std::string file;
    Errc code;
    std::string message;
  };
  const std::string absent = (dir / "absent.txt").string();
  const std::string folder = (dir / "folder.txt").string();
  const Case cases[] = {
      {absent, Errc::kOpenFailed, "Unable to open " + absent + ": No such file or directory"},
      {folder, Errc::kReadFailed, "Unable to read " + folder + ": Is a directory"},
      {empty, Errc::kNoRecords, "No record could be read from file: " + empty},
      {header, Errc::kNoRecords, "No record could be read from file: " + header},
  };
  for (const Case& c : cases) {
    const zlevo::Expected<zlevo::FileReadings> read = zlevo::ReadTextFile(c.file, 2024);
    ASSERT_FALSE(read) << c.file;
    EXPECT_EQ(read.error().code, c.code) << c.file;
    EXPECT_EQ(read.error().message, c.message);
  }
  // The folder is removed only when every case passes, since a failing ASSERT_FALSE leaves the
  // test early.
  std::filesystem::remove_all(dir);
}

}  // namespace
