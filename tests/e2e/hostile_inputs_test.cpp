// Hostile input files run through the whole program, each in a child process
// under a time limit: every one ends with its documented exit status and a
// message that says what was wrong, or is read as far as it can be, with the
// skipped records named, and then estimated exactly as its sound records
// alone. Never a crash, a hang, or a silently different result.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <regex>
#include <string>
#include <vector>

#include "calendar/calendar.h"
#include "child_process.h"
#include "program_run.h"
#include "stata/dta_test_util.h"

using dta_test::Bytes;

namespace {

constexpr double kCaseSeconds = 20;
// Annual periods, both dates, one dimension, smoothing, the root; for a Stata
// file no case selection after the interval.
const char* const kTextAnswers = "a\ny\ny\n1\ny\ny\n";
const char* const kStataAnswers = "a\nn\ny\ny\n1\ny\ny\n";

struct Reading {
  std::string label;
  int month, day, year;
  float value;
  int count;
};

// Three series, two readings a year from 1990 to 1995: enough to estimate.
std::vector<Reading> SoundReadings() {
  std::vector<Reading> r;
  for (int k = 0; k < 3; ++k) {
    for (int y = 1990; y <= 1995; ++y) {
      for (int m : {3, 9}) {
        std::string label(1, 's');
        label += static_cast<char>('0' + k);
        const auto value = 50.0f + static_cast<float>((y * 7 + k * 3 + m) % 11);
        r.push_back({label, m, 15, y, value, 100});
      }
    }
  }
  return r;
}

std::string Text(const std::vector<Reading>& readings) {
  std::string t;
  for (const Reading& r : readings) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(r.value));
    t += r.label + " " + std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
         std::to_string(r.year) + " " + value + " " + std::to_string(r.count) + "\n";
  }
  return t;
}

std::string Relabel(std::vector<Reading> readings, const std::string& from, const std::string& to) {
  for (Reading& r : readings) {
    if (r.label == from) r.label = to;
  }
  return Text(readings);
}

// The end of a screen, enough to show what went wrong.
std::string Tail(const std::string& screen) {
  return screen.size() <= 2000 ? screen : "..." + screen.substr(screen.size() - 2000);
}

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

// ASCII text as UTF-16 little-endian, with or without its byte-order mark.
std::string Utf16(const std::string& text, bool mark) {
  std::string out = mark ? "\xFF\xFE" : "";
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

// The text with every line feed written as `lineEnd`.
std::string WithLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (char c : text) {
    if (c == '\n') {
      out += lineEnd;
    } else {
      out += c;
    }
  }
  return out;
}

std::int64_t StataDay(const Reading& r) { return MDY2serial(r.year, r.month, r.day) - 21916; }

// The sound readings as the data section of columns varname (str of
// `labelWidth`), date (long), value (float or double), n (long), followed by
// `extraWidth` bytes of an extra column.
Bytes StataRecords(const std::vector<Reading>& readings, std::size_t labelWidth, bool doubleValue,
                   std::size_t extraWidth, bool big) {
  Bytes data;
  for (const Reading& r : readings) {
    dta_test::PutText(data, r.label, labelWidth);
    dta_test::Put(data, static_cast<std::uint32_t>(StataDay(r)), 4, big);
    if (doubleValue) {
      dta_test::PutDouble(data, r.value, big);
    } else {
      dta_test::PutFloat(data, r.value, big);
    }
    dta_test::Put(data, static_cast<std::uint32_t>(r.count), 4, big);
    dta_test::PutText(data, "12345678", extraWidth);
  }
  return data;
}

// A release-114 file; `extraType` adds a column "note" of that type byte
// (a text width below 251) when it is not negative.
Bytes BinaryStata(const std::vector<Reading>& readings, bool big, int extraType = -1,
                  std::size_t extraWidth = 0, bool doubleValue = false) {
  const std::uint8_t valueType = doubleValue ? 255 : 254;
  std::vector<dta_test::BinaryColumn> columns = {
      {8, "varname"}, {253, "date"}, {valueType, "value"}, {253, "n"}};
  if (extraType >= 0) columns.push_back({static_cast<std::uint8_t>(extraType), "note"});
  return dta_test::BinaryDta(114, columns, static_cast<std::int32_t>(readings.size()),
                             StataRecords(readings, 8, doubleValue, extraWidth, big), big);
}

// A release-118 file: the elements the reader walks, the map's sort-list and
// data entries pointing at what follows the names.
Bytes TaggedStata(const std::vector<Reading>& readings, bool big, int labelCode,
                  int extraCode = 0) {
  auto add = [](Bytes& b, const std::string& s) { b.insert(b.end(), s.begin(), s.end()); };
  std::vector<std::pair<int, std::string>> columns = {
      {labelCode, "varname"}, {65528, "date"}, {65527, "value"}, {65528, "n"}};
  if (extraCode != 0) columns.push_back({extraCode, "note"});
  Bytes b;
  add(b, "<stata_dta><header><release>118</release><byteorder>");
  add(b, big ? "MSF" : "LSF");
  add(b, "</byteorder><K>");
  dta_test::Put(b, columns.size(), 2, big);
  add(b, "</K><N>");
  dta_test::Put(b, readings.size(), 8, big);
  add(b, "</N><label>");
  dta_test::Put(b, 0, 2, big);
  add(b, "</label><timestamp>");
  b.push_back(0);
  add(b, "</timestamp></header><map>");
  const std::size_t map = b.size();
  dta_test::PutText(b, "", 14 * 8);
  add(b, "</map><variable_types>");
  for (const auto& c : columns) dta_test::Put(b, static_cast<std::uint64_t>(c.first), 2, big);
  add(b, "</variable_types><varnames>");
  for (const auto& c : columns) dta_test::PutText(b, c.second, 129);
  add(b, "</varnames>");
  const std::size_t sortlist = b.size();
  add(b, "<sortlist></sortlist><formats></formats>");
  const std::size_t data = b.size();
  add(b, "<data>");
  // A long-text (strL) value is an 8-byte reference.
  auto width = [](int code) { return code == 32768 ? 8u : static_cast<std::size_t>(code); };
  const std::size_t labelWidth = width(labelCode);
  const std::size_t extraWidth = width(extraCode);
  const Bytes records = StataRecords(readings, labelWidth, false, extraWidth, big);
  b.insert(b.end(), records.begin(), records.end());
  add(b, "</data><strls></strls><value_labels></value_labels></stata_dta>");
  Bytes entry;
  dta_test::Put(entry, sortlist, 8, big);
  std::copy(entry.begin(), entry.end(), b.begin() + static_cast<std::ptrdiff_t>(map + 4 * 8));
  entry.clear();
  dta_test::Put(entry, data, 8, big);
  std::copy(entry.begin(), entry.end(), b.begin() + static_cast<std::ptrdiff_t>(map + 9 * 8));
  return b;
}

std::size_t Find(const Bytes& b, const std::string& text) {
  const std::string_view all(reinterpret_cast<const char*>(b.data()), b.size());
  const std::size_t at = all.find(text);
  EXPECT_NE(at, std::string_view::npos) << text;
  return at;
}

void PutAt(Bytes& b, std::size_t at, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Bytes Fixture(const std::string& name, const std::function<void(Bytes&)>& damage) {
  Bytes b = dta_test::ReadBytes(dta_test::DataPath(name));
  damage(b);
  return b;
}

struct Hostile {
  const char* what;
  const char* extension;  // "txt", "dta", "csv" or "tsv": the reader the name picks
  Bytes content;
  int status;
  std::vector<std::string> said;  // texts the screen must hold
  std::string logHolds = {};      // a text the log must hold (completed runs)
};

struct Outcome {
  std::string screen, csv, log;
  int status = -1;
};

Outcome RunOne(const Hostile& c, const char* answersAfterName) {
  ProgramRun run;
  const std::string input = std::string("input.") + c.extension;
  {
    std::ofstream file(run.dir / input, std::ios::binary);
    file.write(reinterpret_cast<const char*>(c.content.data()),
               static_cast<std::streamsize>(c.content.size()));
  }
  Child child(run.dir, input + "\n" + answersAfterName);
  EXPECT_TRUE(child.started()) << c.what;
  EXPECT_TRUE(child.Finish(kCaseSeconds)) << c.what << ": still running after " << kCaseSeconds
                                          << " s\n" << Tail(child.screen());
  EXPECT_EQ(child.signal(), 0) << c.what << ": ended by signal " << child.signal() << "\n"
                               << Tail(child.screen());
  Outcome o;
  o.screen = child.screen();
  o.status = child.status();
  // A csv input's outputs are input-mood.*, beside it.
  const std::string ext = c.extension;
  const std::string root = ext == "csv" || ext == "tsv" ? "input-mood" : "input";
  o.csv = run.Text(root + ".csv");
  o.log = run.Text(root + ".log");
  // Only a complete run leaves files beside the input.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run.dir)) {
    const std::string name = entry.path().filename().string();
    if (name != input && name != "answers.txt" && name != "home") ++files;
  }
  EXPECT_EQ(files, o.status == 0 ? 2u : 0u) << c.what;
  return o;
}

TEST(HostileInputs, EachEndsWithItsStatusAndMessageOrReadsWhatItCan) {
  const std::vector<Reading> sound = SoundReadings();
  const std::string text = Text(sound);
  const std::string header = "varname date value ncases\n";
  const std::string abort = "\nZlevo64 file read abort\n";
  auto unable = [](const std::string& why) { return "Unable to read input.dta: " + why; };

  // The estimate of the sound records alone, which every completed run must match.
  const Outcome base = RunOne({"sound records", "txt", AsBytes(text), 0, {}}, kTextAnswers);
  ASSERT_EQ(base.status, 0) << base.screen;
  ASSERT_NE(base.csv.find("1995, "), std::string::npos) << base.csv;

  const std::string longLabel(300, 'L');
  const std::string nonAscii = "\xC3\xA9t\xC3\xA9_\xCE\x94_\xE2\x80\x94";  // été_Δ_—
  // Binary bytes after a first line of text (NUL bytes in the first line
  // would make it UTF-16, below).
  std::string garbage = "binary\n";
  for (int i = 0; i < 65536; ++i) garbage += static_cast<char>((i * 7919) % 256);
  std::string huge;  // a series whose readings times their case counts pass the float range
  for (int y = 1990; y <= 1995; ++y) {
    huge += "h 6/1/" + std::to_string(y) + " " + std::to_string(3 + y % 3) + "e37 1000\n";
  }

  std::string isoText, csvText = "varname,date,value,ncases\n", tabbed, semicolons, shifted;
  tabbed = "varname\tdate\tvalue\tncases\n";
  semicolons = "varname;date;value;ncases\n";
  for (const Reading& r : sound) {
    const std::string iso = std::to_string(r.year) + "-" + std::to_string(r.month) + "-" +
                            std::to_string(r.day);
    const std::string mdy = std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
                            std::to_string(r.year);
    char value[32];
    std::snprintf(value, sizeof value, "%g", static_cast<double>(r.value));
    const std::string count = std::to_string(r.count);
    isoText += r.label + " " + iso + " " + value + " " + count + "\n";
    csvText += r.label + "," + mdy + "," + value + "," + count + "\n";
    // "s0" becomes "series s0": the same series, a label with a blank.
    tabbed += "series " + r.label + "\t" + iso + "\t" + value + "\t" + count + "\n";
    semicolons += r.label + ";" + mdy + ";" + value + ";" + count + "\n";
    shifted += r.label + "\t" + mdy + "\t" + value + "\t" + count + "\n";
  }
  tabbed += "series s0\t1997-03-01\t\t100\n";
  // Twelve lines with an empty value cell: 36 tokens, which the text reader
  // takes as 9 records of 4, none of them readable (a label as the count, a
  // count or a label as the date).
  for (int y = 1990; y < 1996; ++y) {
    shifted += "s2\t6/1/" + std::to_string(y) + "\t\t100\ns2\t7/1/" + std::to_string(y) +
               "\t\t100\n";
  }

  const std::string read36 = "\n36 cases read from file: input.txt\n";
  const std::string noRecord = "\nNo record could be read from file: input.txt\n";
  const std::string beyond = "\" is beyond the range of single precision";
  const std::vector<Hostile> texts = {
      {"NA values", "txt", AsBytes(header + text + "s0 3/1/1997 NA 100\ns1 3/1/1997 45 NA\n"), 0,
       {"\nSkipped record 37: value \"NA\" is not a number",
        "\nSkipped record 38: case count \"NA\" is not a whole number",
        read36 + "2 records skipped"}},
      {"a 40-character date", "txt", AsBytes(text + "s0 " + std::string(36, '1') + "/1/1 5 1\n"), 0,
       {"\" is longer than 23 characters", read36 + "1 record skipped"}},
      {"a date without separators", "txt", AsBytes(text + "s0 19970315 50 100\n"), 0,
       {"\nSkipped record 37: date \"19970315\" is not month/day/year"}},
      {"a date far beyond any window", "txt", AsBytes(text + "s0 1/1/2000000000 50 100\n"), 0,
       {"\nSkipped record 37: date \"1/1/2000000000\" has a year outside 1000 to 9999"}},
      {"no records", "txt", {}, 99, {noRecord, abort}},
      {"only a header", "txt", AsBytes(header), 99, {noRecord, abort}},
      {"carriage-return line ends", "txt", AsBytes(WithLineEnds(text, "\r")), 0,
       {"File OS=Mac OS X\n", read36 + "DataIn Competed.\n"}},
      {"carriage return and line feed", "txt", AsBytes(WithLineEnds(header + text, "\r\n")), 0,
       {"File OS=Windows\n", read36 + "DataIn Competed.\n"}},
      {"a last record of three tokens", "txt", AsBytes(text + "s0 3/1/1997 50"), 0,
       {"\nSkipped record 37: the file ends after 3 of its 4 fields"}},
      {"binary garbage", "txt", AsBytes(garbage), 99,
       {"\nFurther skipped records are counted, not listed", noRecord, abort}},
      {"a 300-character label", "txt", AsBytes(Relabel(sound, "s0", longLabel)), 0, {},
       longLabel + " "},
      {"a non-ASCII label", "txt", AsBytes(Relabel(sound, "s2", nonAscii)), 0, {}, nonAscii + " "},
      {"values beyond single precision", "txt",
       AsBytes(text + "s0 3/1/1997 1e39 100\ns1 3/1/1997 -1e39 100\n"), 0,
       {"\nSkipped record 37: value \"1e39" + beyond,
        "\nSkipped record 38: value \"-1e39" + beyond}},
      {"weighted readings beyond single precision", "txt", AsBytes(text + huge), 0,
       {"\nSeries h is left out: a period's case-weighted mean of its readings cannot be "
        "computed"}},
      // Dates that are not month/day/year: a year first is year-month-day,
      // an impossible month or day is no date (1995-01-18 was once month
      // 1995, 18/01/1995 June 1996).
      {"year-month-day dates", "txt", AsBytes(isoText), 0, {}},
      {"day/month/year dates", "txt", AsBytes(text + "s0 18/01/1995 50 100\ns1 1/32/1995 50 100\n"),
       0,
       {"\nSkipped record 37: date \"18/01/1995\" is not month/day/year",
        "\nSkipped record 38: date \"1/32/1995\" is not month/day/year"}},
      // A byte-order mark no longer sticks to the first label; UTF-16 is refused.
      {"a UTF-8 byte-order mark", "txt", AsBytes("\xEF\xBB\xBF" + text), 0,
       {"\ns0 3/15/1990 ", read36 + "DataIn Competed.\n"}},
      {"UTF-16 with its byte-order mark", "txt", AsBytes(Utf16(header + text, true)), 99,
       {"Unable to read input.txt: it is UTF-16 text (it starts with a UTF-16 byte-order mark); "
        "save it as UTF-8 text and read it again\n",
        abort}},
      {"UTF-16 without a byte-order mark", "txt", AsBytes(Utf16(header + text, false)), 99,
       {"Unable to read input.txt: its first line holds NUL bytes, as UTF-16 text does; save it "
        "as UTF-8 text and read it again\n",
        abort}},
      // Most of a file lost is said: here a tab export read as whitespace
      // text, whose empty cells shift every token after them.
      {"a tab export read as text", "txt", AsBytes(shifted), 0,
       {"Warning: 9 of 45 records (20.0%) could not be read and were skipped.\n"}},
  };
  const std::vector<Hostile> csvs = {
      {"a csv file with a byte-order mark", "csv", AsBytes("\xEF\xBB\xBF" + csvText), 0,
       {"Column roles: label=varname, date=date, value=value, cases=ncases\n"}},
      {"a csv file in UTF-16", "csv", AsBytes(Utf16(csvText, true)), 99,
       {"Unable to read input.csv: it is UTF-16 text", abort}},
      // Tab- and semicolon-separated exports, read line by line: an empty
      // cell leaves its record out, labels may hold blanks.
      {"a tab export with an empty cell", "tsv", AsBytes(tabbed), 0,
       {"\nSkipped record 37: value \"\" is not a number",
        "\nseries s0 1990-3-15 ", "Column roles: label=varname, date=date, value=value, cases=ncases\n"}},
      {"a semicolon export", "csv", AsBytes(semicolons), 0,
       {"Column roles: label=varname, date=date, value=value, cases=ncases\n"}},
  };

  const std::string v114 = "records-v114-lsf.dta";
  const std::string v118 = "records-v118-lsf.dta";
  const std::size_t map = Find(dta_test::ReadBytes(dta_test::DataPath(v118)), "<map>") + 5;
  std::vector<Reading> withHuge = sound;
  withHuge.push_back({"s1", 3, 1, 1997, 0.0f, 100});
  Bytes hugeDouble = BinaryStata(withHuge, false, -1, 0, true);
  {  // the last record's value, 8 bytes before its case count
    Bytes value;
    dta_test::PutDouble(value, 1e39);
    std::copy(value.begin(), value.end(), hugeDouble.end() - 12);
  }
  const std::vector<Hostile> statas = {
      {"cut inside the binary header", "dta", Fixture(v114, [](Bytes& b) { b.resize(60); }), 99,
       {unable("the file ends inside its header"), abort}},
      {"cut inside the tagged header", "dta",
       Fixture(v118, [](Bytes& b) { b.resize(Find(b, "<N>") + 5); }), 99,
       {unable("the file ends inside its header"), abort}},
      {"cut inside the map", "dta",
       Fixture(v118, [](Bytes& b) { b.resize(Find(b, "<map>") + 50); }), 99,
       {unable("the file ends inside its map"), abort}},
      {"cut inside the binary data", "dta",
       Fixture(v114, [](Bytes& b) { b.resize(b.size() - 3); }), 99,
       {unable("the file is too short for its 7 records of 24 bytes from offset 1310 "
               "(it has 1475 bytes)"),
        abort}},
      // The map's later entries point past the cut.
      {"cut inside the tagged data", "dta",
       Fixture(v118, [](Bytes& b) { b.resize(Find(b, "</data>") - 3); }), 99,
       {unable("the map points outside the file"), abort}},
      {"K far beyond the file", "dta",
       Fixture(v118, [](Bytes& b) { PutAt(b, Find(b, "<K>") + 3, 65535, 2); }), 99,
       {unable("the file ends inside its column types"), abort}},
      {"binary K far beyond the file", "dta",
       Fixture(v114, [](Bytes& b) { PutAt(b, 4, 65535, 2); }), 99,
       {unable("the file ends inside its type list"), abort}},
      {"N far beyond the file", "dta",
       Fixture(v118, [](Bytes& b) { PutAt(b, Find(b, "<N>") + 3, 0x7FFFFFFF, 8); }), 99,
       {unable("the file is too short for its 2147483647 records"), abort}},
      {"binary N far beyond the file", "dta",
       Fixture(v114, [](Bytes& b) { PutAt(b, 6, 0x7FFFFFFF, 4); }), 99,
       {unable("the file is too short for its 2147483647 records"), abort}},
      {"a map past the end", "dta",
       Fixture(v118, [map](Bytes& b) { PutAt(b, map + 9 * 8, 1ull << 40, 8); }), 99,
       {unable("the map points outside the file"), abort}},
      {"a map pointing backwards", "dta",
       Fixture(v118, [map](Bytes& b) { PutAt(b, map + 4 * 8, b.size() - 10, 8); }), 99,
       {unable("the map points outside the file"), abort}},
      {"release byte 0", "dta", Fixture(v114, [](Bytes& b) { b[0] = 0; }), 99,
       {unable(R"(not a Stata file: it starts with "\x00\x02\x01\x00)"), abort}},
      {"release byte 255", "dta", Fixture(v114, [](Bytes& b) { b[0] = 255; }), 99,
       {unable(R"(not a Stata file: it starts with "\xFF\x02\x01\x00)"), abort}},
      {"release 105", "dta", Fixture(v114, [](Bytes& b) { b[0] = 105; }), 99,
       {unable("release 105 files are not supported"), abort}},
      // A csv file named .dta says what it is not, not "Stata File version 44".
      {"a csv file named .dta", "dta", AsBytes(",VarName,Date,value\n0,a,1995-01-18,5\n"), 99,
       {unable(R"(not a Stata file: it starts with ",VarName,Date,va...")"), abort}},
      {"a long-text (strL) label referring to no text", "dta",
       Fixture("strllabel-v118-lsf.dta",
               [](Bytes& b) { PutAt(b, Find(b, "<data>") + 6 + 2, 99, 6); }),
       99,
       {unable("record 1 of column 1 (varname) refers to a long text that the file does not hold"),
        abort}},
      {"a text column of width 0", "dta", BinaryStata(sound, false, 0, 0), 0,
       {"typlist: 8 253 254 253 0 \n"}},
      {"series labels of width 2045", "dta", TaggedStata(sound, false, 2045), 0,
       {"variable_types: 2045 253 254 253 \n"}},
      {"a long-text (strL) column beside", "dta", TaggedStata(sound, false, 8, 32768), 0,
       {"variable_types: 8 253 254 253 32768 \n"}},
      {"big-endian binary header", "dta", BinaryStata(sound, true), 0,
       {"release: 114\nK: 4\nN: 36\n"}},
      {"big-endian tagged layout", "dta", TaggedStata(sound, true, 8), 0, {"byteorder: MSF\n"}},
      {"a double beyond single precision", "dta", hugeDouble, 0,
       {"Skipped 1 of 37 records: 1 with a value beyond single precision.\n"}},
  };

  for (const auto* table : {&texts, &statas, &csvs}) {
    for (const Hostile& c : *table) {
      SCOPED_TRACE(c.what);
      const Outcome o = RunOne(c, table == &texts ? kTextAnswers : kStataAnswers);
      EXPECT_EQ(o.status, c.status) << Tail(o.screen);
      for (const std::string& s : c.said) {
        EXPECT_NE(o.screen.find(s), std::string::npos) << s << "\n" << Tail(o.screen);
      }
      EXPECT_EQ(o.screen.find("Sanitizer"), std::string::npos) << Tail(o.screen);
      EXPECT_EQ(o.screen.find("runtime error"), std::string::npos) << Tail(o.screen);
      // The screen says what went wrong, not everything the file holds.
      EXPECT_LT(o.screen.size(), 20000u);
      if (o.status != 0) continue;
      // A completed run estimates the sound records and nothing else.
      EXPECT_EQ(o.csv, base.csv);
      if (!c.logHolds.empty()) {
        EXPECT_NE(o.log.find(c.logHolds), std::string::npos) << o.log;
      }
    }
  }
}

// Hostile answers and names rather than hostile files: roots that would
// leave the folder, "yes" and "no" typed out, names as a drag and drop into
// the terminal writes them, names that cannot be opened. Each run happens in
// a folder "data" with a sibling "elsewhere"; what it leaves anywhere is
// checked, besides its status and what it says.
struct InputFile {
  std::string name;    // under data/
  std::string source;  // a file of the source tree, or
  std::string text;    // the content itself
};

struct HostileRun {
  const char* what;
  std::vector<InputFile> inputs;
  std::vector<std::string> args;
  std::string answers;
  int status;
  std::vector<std::string> said;      // texts the screen must hold
  std::vector<std::string> written;   // files the run leaves in data/
  std::vector<std::string> sameAs{};  // options of a run whose res.csv this run's must equal
};

std::set<std::string> Tree(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string name = std::filesystem::relative(entry.path(), dir).string();
    if (!name.starts_with("data/home") && name != "data/answers.txt") names.insert(name);
  }
  return names;
}

std::string Arrange(ProgramRun& run, const std::vector<InputFile>& inputs) {
  namespace fs = std::filesystem;
  fs::create_directories(run.dir / "data" / "sub");
  fs::create_directories(run.dir / "elsewhere");
  for (const InputFile& f : inputs) {
    const fs::path to = run.dir / "data" / f.name;
    fs::create_directories(to.parent_path());
    if (!f.source.empty()) {
      fs::copy_file(fs::path(ZLEVO_SOURCE_DIR) / f.source, to);
    } else {
      std::ofstream(to, std::ios::binary) << f.text;
    }
  }
  return (run.dir / "data").string();
}

TEST(HostileInputs, AnswersAndNamesEndWithTheirStatusAndLeaveNothingBehind) {
  const InputFile tiny{"tiny.txt", "tests/data/e2e/tiny.txt", ""};
  const InputFile topics{"topics.dta", "tests/data/selection/topics.dta", ""};
  const std::string dropped = "My Data/Poll (1)";
  const InputFile droppedFile{dropped + ".txt", "tests/data/e2e/tiny.txt", ""};
  auto scripted = [](const std::string& root) {
    return std::vector<std::string>{"tiny.txt", "-a", "a", "-f", "earliest", "-t", "latest",
                                    "-n", "1", "--smoothing", "on", "--root", root};
  };
  const std::string rest = "a\ny\ny\n1\ny\ny\n";  // after the input name, the root accepted
  const std::string refused = "; --root is refused (e.g. --root mood).\n";
  const std::string chooseAgain = "; please choose another root name.\nEnter another root name: ";
  const std::string separator =
      " holds a path separator (/); the output files always go beside the input file";
  const std::vector<std::string> topicsTo = {"-a", "a", "-s", "topic=1 or topic=2", "-f", "1982",
                                             "-t", "1984", "-n", "1", "--smoothing", "off"};

  const std::vector<HostileRun> cases = {
      // Roots given on the command line are refused before anything is read.
      {"--root ../elsewhere/x", {tiny}, scripted("../elsewhere/x"), "", 2,
       {"zlevo64: The root name ../elsewhere/x" + separator + refused}, {}},
      {"--root into a folder of the input's", {tiny}, scripted("sub/x"), "", 2,
       {"zlevo64: The root name sub/x" + separator + refused}, {}},
      {"--root with a line end", {tiny}, scripted("x\ny"), "", 2,
       {"zlevo64: The root name holds a control character (0x0A), such as a line end" + refused},
       {}},
      {"--root with an escape", {tiny}, scripted("\x1b[2J"), "", 2,
       {"zlevo64: The root name holds a control character (0x1B), such as a line end" + refused},
       {}},
      {"--root .", {tiny}, scripted("."), "", 2,
       {"zlevo64: The root name . is no file name" + refused}, {}},
      {"--root ..", {tiny}, scripted(".."), "", 2,
       {"zlevo64: The root name .. is no file name" + refused}, {}},
      {"--root empty", {tiny}, scripted(""), "", 2, {"zlevo64: --root: expected a name"}, {}},
      // Typed in the dialog, each is explained and another root asked for.
      {"roots typed in the dialog", {tiny}, {}, "tiny.txt\na\ny\ny\n1\ny\n../elsewhere/x\n.\n..\nok\n",
       0,
       {"The root name ../elsewhere/x" + separator + chooseAgain,
        "The root name . is no file name" + chooseAgain,
        "The root name .. is no file name" + chooseAgain},
       {"ok.csv", "ok.log"}},
      {"an empty suggested root", {{".txt", "tests/data/e2e/tiny.txt", ""}}, {}, ".txt\n" + rest + "ok\n",
       0, {"\nUse  as root name", "The root name is empty" + chooseAgain}, {"ok.csv", "ok.log"}},
      // "yes" and "no" are one answer each, packed answers read as before.
      {"y and the condition on one line", {topics}, {},
       "topics.dta\na\ny topic=1 or topic=2\nn\n1982\nn\n1984\n1\nn\nres\n", 0, {},
       {"res.csv", "res.log"}, topicsTo},
      {"yes, no in every case", {topics}, {},
       "topics.dta\na\nyes\ntopic=1 or topic=2\nNo\n1982\nNO \r\n1984\n1\nno\nres\n", 0, {},
       {"res.csv", "res.log"}, topicsTo},
      {"yes with a blank and a Windows line end", {topics}, {},
       "topics.dta\na\nYes \r\ntopic=1 or topic=2\nYES\nyes\n1\nNo\nres\n", 0, {},
       {"res.csv", "res.log"}, topicsTo},
      {"answers packed on one line", {topics}, {}, "topics.dta\na\nn\nn 1982 n 1984 1 n\nres\n", 0,
       {}, {"res.csv", "res.log"},
       {"-a", "a", "-s", "", "-f", "1982", "-t", "1984", "-n", "1", "--smoothing", "off"}},
      // Names as a drag and drop writes them; the typed case where only it exists.
      {"a dropped name with backslashes", {droppedFile}, {},
       "My\\ Data/Poll\\ \\(1\\).txt \n" + rest, 0,
       {"cases read from file: " + dropped + ".txt\n"}, {dropped + ".csv", dropped + ".log"}},
      {"a dropped name in single quotes", {droppedFile}, {}, "'" + dropped + ".txt'\n" + rest, 0,
       {"cases read from file: " + dropped + ".txt\n"}, {dropped + ".csv", dropped + ".log"}},
      {"a dropped name in double quotes", {droppedFile}, {}, "\"" + dropped + ".txt\"\n" + rest, 0,
       {"cases read from file: " + dropped + ".txt\n"}, {dropped + ".csv", dropped + ".log"}},
      {"a name between blanks", {droppedFile}, {}, "   " + dropped + ".txt\t\n" + rest, 0,
       {"cases read from file: " + dropped + ".txt\n"}, {dropped + ".csv", dropped + ".log"}},
      {"both cases exist: the folded name", {tiny, {"poll.txt", "tests/data/e2e/tiny.txt", ""},
        {"Poll.txt", "", "not a record\n"}}, {}, "Poll.txt\n" + rest, 0,
       {"cases read from file: poll.txt\n"}, {"poll.csv", "poll.log"}},
      // Names that cannot be opened say which file and why.
      {"a missing file", {tiny}, {}, "nothere.txt\n", 1,
       {"Open failed: nothere.txt: No such file or directory\n"}, {}},
      {"a missing file typed in capitals", {tiny}, {}, "NoThere.txt\n", 1,
       {"Open failed: nothere.txt (typed as NoThere.txt): No such file or directory\n"}, {}},
      {"a file taken for a folder", {tiny}, {}, "tiny.txt/x.txt\n", 1,
       {"Open failed: tiny.txt/x.txt: Not a directory\n"}, {}},
      {"no name", {tiny}, {}, "  \n", 1, {"Open failed: no file name was given\n"}, {}},
  };
  for (const HostileRun& c : cases) {
    SCOPED_TRACE(c.what);
    ProgramRun run;
    const std::string data = Arrange(run, c.inputs);
    const std::set<std::string> before = Tree(run.dir);
    ChildOptions options;
    options.args = c.args;
    Child child(data, c.answers, options);
    ASSERT_TRUE(child.Finish(kCaseSeconds)) << Tail(child.screen());
    EXPECT_EQ(child.signal(), 0);
    EXPECT_EQ(child.status(), c.status) << Tail(child.screen());
    for (const std::string& s : c.said) {
      EXPECT_NE(child.screen().find(s), std::string::npos) << s << "\n" << Tail(child.screen());
    }
    std::set<std::string> after = before;
    for (const std::string& w : c.written) after.insert("data/" + w);
    EXPECT_EQ(Tree(run.dir), after);
    if (c.sameAs.empty()) continue;
    ProgramRun reference;
    std::vector<std::string> args = {c.inputs[0].name};
    args.insert(args.end(), c.sameAs.begin(), c.sameAs.end());
    args.insert(args.end(), {"--root", "res"});
    reference.Bring(c.inputs[0].source, c.inputs[0].name);
    reference.RunWith(args, "");
    ASSERT_EQ(reference.status, 0) << reference.Text("screen.txt") << reference.Text("errors.txt");
    EXPECT_EQ(run.Text("data/res.csv"), reference.Text("res.csv"));
  }
}

// An endless answer (as from /dev/zero, here a bounded stream of zero bytes
// so the test cannot hang) is cut at 1 MiB: the run ends with status 2,
// having read little more than that.
TEST(HostileInputs, AnEndlessAnswerEndsTheRunWithStatus2) {
  for (const char* before : {"", "tiny.txt\na\ny\n"}) {
    SCOPED_TRACE(before);
    ProgramRun run;
    const std::string data = Arrange(run, {{"tiny.txt", "tests/data/e2e/tiny.txt", ""}});
    ChildOptions options;
    options.inputPipe = true;
    Child child(data, before, options);
    const std::size_t bound = 64u << 20;
    const std::string zeros(1u << 20, '\0');
    std::size_t fed = 0;
    for (bool reading = true; reading && fed < bound;) {
      std::size_t sent = 0;
      reading = child.Send(zeros, kCaseSeconds, &sent);
      fed += sent;
    }
    child.CloseInput();
    ASSERT_TRUE(child.Finish(kCaseSeconds)) << Tail(child.screen());
    EXPECT_EQ(child.status(), 2) << Tail(child.screen());
    EXPECT_NE(child.screen().find("\nAn answer longer than 1048576 bytes ends the input here.\n"),
              std::string::npos)
        << Tail(child.screen());
    // The program stopped reading: the rest could not be sent.
    EXPECT_LT(fed, 8u << 20);
    EXPECT_EQ(Tree(run.dir), (std::set<std::string>{"data", "data/sub", "data/tiny.txt", "elsewhere"}));
  }
}

TEST(HostileInputs, NumbersWiderThanTheirColumnsStayApartInTheLoadingsTable) {
  // Readings of six figures: their mean (123456.xxx) is wider than its
  // column of 9 and would run into the standard deviation.
  std::vector<Reading> readings = SoundReadings();
  for (Reading& r : readings) {
    if (r.label == "s1") r.value += 123400.0f;
  }
  const Outcome o = RunOne({"six-figure readings", "txt", AsBytes(Text(readings)), 0, {}}, kTextAnswers);
  ASSERT_EQ(o.status, 0) << Tail(o.screen);
  const std::regex apart("\n[0-9]+ +s1 +6 +-?[0-9.]+ +0\\.000 +1234[0-9]{2}\\.[0-9]{3} [0-9]+\\.[0-9]{3} +\n");
  EXPECT_TRUE(std::regex_search(o.log, apart)) << o.log;
  EXPECT_TRUE(std::regex_search(o.screen, apart)) << Tail(o.screen);
}

}  // namespace
