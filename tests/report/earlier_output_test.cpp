/*
 * WhatIsAt decides, for a name and the kind of output meant for it, whether the name holds
 * nothing, a folder, an earlier output of this program or some other file; IsWriteProtected is
 * checked here too. The content cases write one reused file in a TempFolder and check the verdict.
 * Recognition goes by the file's opening, and the cases show how strict it is: a csv header of the
 * program's own columns ended by a bare newline, the log's exact first words in their case, the
 * exact XML declaration, and a JSON document whose own second line names zlevo64. Links, folders
 * and named pipes are made on disk to check names that are not plain files.
 */
#include "report/earlier_output.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "report/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// What the program itself writes is checked end to end (each kind of run
// replaces the one before); here the files that only look alike.
TEST(EarlierOutput, OnlyThisProgramsFirstLineMakesAnEarlierOutput) {
  struct Case {
    const char* what;
    OutputKind kind;
    std::string content;
    AtOutputName expected;
  };
  // The opening is matched with its case, as the lowercase variant below shows, and a panel log's
  // longer opening counts too.
  const std::string log = "Estimation Report for File: /data/poll.txt\n\nSeries";
  // Only this exact declaration counts. Another encoding spelling or a standalone attribute makes
  // the file some other file.
  const std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg>";
  const Case cases[] = {
      {"a series csv of quarters, two dimensions", OutputKind::kCsv,
       "Year,Quarter,Mood(1),Mood(2)\n1990, 1, 50, 50\n", AtOutputName::kEarlierOutput},
      {"a series csv of several years", OutputKind::kCsv, "FirstYear,LastYear,Mood\n",
       AtOutputName::kEarlierOutput},
      {"the user's data", OutputKind::kCsv, "varname,date,value,n\nspend,3/1/1990,50,1000\n",
       AtOutputName::kOtherFile},
      {"a header saved with Windows line ends", OutputKind::kCsv, "Year,Mood\r\n1990, 50\r\n",
       AtOutputName::kOtherFile},
      {"a header of other columns", OutputKind::kCsv, "Year,Month,Mood(1)\n",
       AtOutputName::kOtherFile},
      {"only a header line without its end", OutputKind::kCsv, "Year,Mood",
       AtOutputName::kOtherFile},
      {"an empty file", OutputKind::kCsv, "", AtOutputName::kOtherFile},
      {"a log at the csv's name", OutputKind::kCsv, log, AtOutputName::kOtherFile},
      {"a log", OutputKind::kLog, log, AtOutputName::kEarlierOutput},
      {"a log of another case", OutputKind::kLog, "estimation report for file: x\n",
       AtOutputName::kOtherFile},
      {"a chart", OutputKind::kSvg, svg, AtOutputName::kEarlierOutput},
      {"a chart of another program", OutputKind::kSvg,
       "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>\n<svg>",
       AtOutputName::kOtherFile},
      {"a panel's log", OutputKind::kLog, "Panel Estimation Report for File: x.csv\n\nUnits",
       AtOutputName::kEarlierOutput},
      {"a panel csv of months", OutputKind::kPanelCsv, "Unit,Year,Month,Mood\nA, 1990, 1, 50\n",
       AtOutputName::kEarlierOutput},
      {"a series csv at the panel csv's name", OutputKind::kPanelCsv, "Year,Mood\n",
       AtOutputName::kOtherFile},
      {"the user's data with a unit column", OutputKind::kPanelCsv, "Unit,Year,Value\n",
       AtOutputName::kOtherFile},
      {"loadings", OutputKind::kLoadingsCsv,
       "No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation\n", AtOutputName::kEarlierOutput},
      {"a panel's loadings", OutputKind::kLoadingsCsv,
       "Unit,No,Variable,Cases,Loading(1),Loading(2),Mean,StdDeviation\n",
       AtOutputName::kEarlierOutput},
      {"a document", OutputKind::kJson, "{\n  \"program\": \"zlevo64\",\n  \"version\"",
       AtOutputName::kEarlierOutput},
      // Every JSON file opens with a brace: the program's name decides.
      {"another program's document", OutputKind::kJson, "{\n  \"program\": \"other\",\n",
       AtOutputName::kOtherFile},
      {"a document on one line", OutputKind::kJson, "{\"program\": \"zlevo64\"}\n",
       AtOutputName::kOtherFile},
      {"a brace alone", OutputKind::kJson, "{\n", AtOutputName::kOtherFile},
  };
  TempFolder f;
  for (const Case& c : cases) {
    const fs::path name = f.dir / "out";
    // The same name is truncated and rewritten for each case, so no content carries over between
    // cases.
    std::ofstream(name, std::ios::binary | std::ios::trunc) << c.content;
    EXPECT_EQ(WhatIsAt(name, c.kind), c.expected) << c.what;
  }
}

TEST(EarlierOutput, TellsNamesThatAreNoPlainFiles) {
  TempFolder f;
  // The content is a header the program itself writes, so only the kind of name can change the
  // verdict for the link.
  std::ofstream(f.dir / "earlier.csv") << "Year,Mood\n";
  fs::create_symlink(f.dir / "earlier.csv", f.dir / "link.csv");
  fs::create_directory(f.dir / "folder.csv");
  // A failed mkfifo stops the test, since the pipe case below would otherwise test an absent name.
  ASSERT_EQ(::mkfifo((f.dir / "pipe.csv").c_str(), 0600), 0);
  EXPECT_EQ(WhatIsAt(f.dir / "earlier.csv", OutputKind::kCsv), AtOutputName::kEarlierOutput);
  // A link is no output of this program, wherever it points.
  EXPECT_EQ(WhatIsAt(f.dir / "link.csv", OutputKind::kCsv), AtOutputName::kOtherFile);
  EXPECT_EQ(WhatIsAt(f.dir / "folder.csv", OutputKind::kCsv), AtOutputName::kFolder);
  // Looked at without waiting for a writer.
  EXPECT_EQ(WhatIsAt(f.dir / "pipe.csv", OutputKind::kCsv), AtOutputName::kOtherFile);
  EXPECT_EQ(WhatIsAt(f.dir / "absent.csv", OutputKind::kCsv), AtOutputName::kNothing);
}

TEST(EarlierOutput, WriteProtectionIsThePermissionBits) {
  TempFolder f;
  const fs::path name = f.dir / "poll.csv";
  std::ofstream(name) << "Year,Mood\n";
  // Any mode without owner_write counts as protected, whether or not group and others may read.
  const std::pair<fs::perms, bool> cases[] = {
      {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, true},
      {fs::perms::owner_read, true},
      {fs::perms::owner_read | fs::perms::owner_write, false},
  };
  for (const auto& [perms, protectedFile] : cases) {
    fs::permissions(name, perms);
    // The mode is printed as a number so a failing case can be told apart.
    EXPECT_EQ(IsWriteProtected(name), protectedFile) << static_cast<int>(perms);
  }
  // A name that is missing, or that is a folder, is not reported as protected.
  EXPECT_FALSE(IsWriteProtected(f.dir / "absent.csv"));
  EXPECT_FALSE(IsWriteProtected(f.dir));
}

}  // namespace
