/*
 * Walks the header of a Stata .dta file into a DtaLayout (what later reads need) and a StataHeader
 * (what the header says, for display). HeaderWalk::Run resets both, checks the opening bytes, then
 * takes the binary-header path for releases 108 to 116 or the tagged path for 117 to 119. Either
 * path ends with Records, which places each column within a record and checks that every record
 * lies inside the file. Each step appends a Part to header.parts once it is read, so the header
 * shows how far the walk got. A missing tag is kept in missingTag_ and put in front of the failure
 * message.
 */
#include "stata/dta_header.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <sstream>

#include "text/ascii.h"

zlevo::Expected<std::int64_t> FindEntry(const std::string& name, std::int64_t offset,
                                        const DtaBytes& file) {
  const std::string tag = "<" + name + ">";
  const auto length = static_cast<std::int64_t>(tag.size());
  // The whole tag must lie inside the file and match byte for byte; any shortfall or mismatch is
  // the same error.
  if (!file.Has(offset, length) || file.View(offset, length) != tag) {
    return zlevo::Error(zlevo::Errc::kReadFailed, "Read failure reading " + tag);
  }
  return offset + length;
}

zlevo::Expected<std::string> FindExit(const std::string& name, std::int64_t offset,
                                      const DtaBytes& file) {
  const std::string wanted = "</" + name + ">";
  std::string_view read;
  // Only the text up to the first '>' is searched. For "118</release>..." the read stops after
  // "</release>", the tag is found at 3, and "118" is returned. A '>' before the closing tag hides
  // the tag.
  if (file.Has(offset, 0)) {
    read = file.View(offset, file.size() - offset);
    std::size_t close = read.find('>');
    if (close != std::string_view::npos) read = read.substr(0, close + 1);
  }
  std::size_t at = read.find(wanted);
  if (at == std::string_view::npos) {
    return zlevo::Error(zlevo::Errc::kReadFailed, "Couldn't find " + name);
  }
  return std::string(read.substr(0, at));
}

// A 1-byte width gets a 1-byte prefix and any other width gets 2. A length running past the end of
// the file is cut to the bytes that remain.
std::string UTFString(int width, std::int64_t offset, const DtaBytes& file, bool bigEndian) {
  const int prefix = width == 1 ? 1 : 2;
  if (!file.Has(offset, prefix)) return "";
  auto length = static_cast<std::int64_t>(file.Unsigned(offset, prefix, bigEndian));
  std::int64_t start = offset + prefix;
  if (!file.Has(start, length)) length = file.size() - start;
  return std::string(file.View(start, length));
}

std::int64_t readLong(const DtaBytes& file, std::int64_t offset, bool bigEndian) {
  return static_cast<std::int64_t>(file.Unsigned(offset, 8, bigEndian));
}

namespace {

// In the binary-header layout the type bytes start here, one per column.
constexpr int kBinaryTypeListOffset = 109;
// How many of the first bytes a file that is no Stata file shows.
constexpr std::int64_t kShownStart = 16;

// Relies on Kind's order kByte..kDouble being 0..4. For example, kFloat (3) gives code 254 and
// size 4.
DtaColumn Numeric(DtaColumn::Kind kind) {
  static constexpr int kCode[] = {251, 252, 253, 254, 255};
  static constexpr int kSize[] = {1, 2, 4, 4, 8};
  auto i = static_cast<int>(kind);
  return DtaColumn{kind, kCode[i], kSize[i]};
}

// A text column's code and its byte size both equal its width.
DtaColumn Text(int width) { return DtaColumn{DtaColumn::Kind::kText, width, width}; }

class HeaderWalk {
 public:
  using Part = zlevo::StataHeader::Part;

  HeaderWalk(const DtaBytes& file, const std::string& fileName, DtaLayout& layout,
             zlevo::StataHeader& header)
      : file_(file), fileName_(fileName), layout_(layout), header_(header) {}

  zlevo::Error Run() {
    // Both outputs are reset first, so a failed walk leaves nothing from an earlier file.
    header_ = zlevo::StataHeader{};
    layout_ = DtaLayout{};
    header_.fileSize = file_.size();
    // The size is noted before any check, so even an empty file reports it.
    Read(Part::kFileSize);
    if (file_.size() == 0) return Fail("the file is empty");
    if (!StartsAsStata()) {
      // At most 16 bytes are shown, with "..." when the file holds more.
      const std::int64_t shown = std::min<std::int64_t>(file_.size(), kShownStart);
      return Fail("not a Stata file: it starts with \"" +
                  EscapeControls(file_.View(0, shown), true) +
                  (file_.size() > shown ? "...\"" : "\""));
    }
    const std::uint8_t first = file_.data()[0];
    // A tagged file starts with '<' (60), which is below 117, so it is counted as 117 until its
    // release element is read. A binary file's first byte is its release.
    layout_.release = first == '<' ? 117 : first;
    if (layout_.release < 117) {
      header_.release = layout_.release;
      Read(Part::kRelease);
      if (zlevo::Error e = Binary()) return e;
    } else {
      layout_.tagged = true;
      header_.tagged = true;
      if (zlevo::Error e = Tagged()) return e;
    }
    return Records();
  }

 private:
  void Read(Part part) { header_.parts.push_back(part); }

  // The tagged layout's first tag, or a release byte of the binary-header
  // layout (102 to 116) followed by its byte order flag (1 or 2): a file
  // named .dta that is something else (a csv file, say) is not walked.
  bool StartsAsStata() const {
    // Only the first 11 bytes are checked here; the tags that follow are checked as the tagged
    // walk reaches them.
    if (file_.Has(0, 11) && file_.View(0, 11) == "<stata_dta>") return true;
    if (!file_.Has(0, 2)) return false;
    const std::uint8_t release = file_.data()[0];
    const std::uint8_t order = file_.data()[1];
    return release >= 102 && release <= 116 && (order == 1 || order == 2);
  }

  zlevo::Error Fail(const std::string& reason) {
    return zlevo::Error(zlevo::Errc::kReadFailed,
                        missingTag_ + "Unable to read " + fileName_ + ": " + reason);
  }

  zlevo::Error Truncated(const char* where) {
    return Fail(std::string("the file ends inside its ") + where);
  }

  void SetColumnCount(std::int64_t K) {
    layout_.K = K;
    // K + 1 entries keep the columns 1-based, and slot 0 stays a default.
    layout_.columns.assign(K + 1, DtaColumn{});
    layout_.labels.assign(K + 1, "");
    layout_.formats.assign(K + 1, "");
  }

  // K display formats of `width` bytes each from `offset`, each NUL-terminated
  // within its field; the caller makes sure they lie inside the file.
  void ReadFormats(std::int64_t offset, int width) {
    for (std::int64_t i = 1; i <= layout_.K; ++i) {
      layout_.formats[i] = std::string(FieldText(file_.View(offset, width)));
      offset += width;
    }
  }

  // ---- Binary header (releases below 117) ---------------------------------

  zlevo::Error Binary() {
    const int release = layout_.release;
    // Before 108 the type list does not start at offset 109 and the
    // expansion fields differ; such files are refused rather than misread.
    if (release < 108) return Fail("release " + std::to_string(release) + " files are not supported");
    const int nameWidth = 33;
    // Display formats are 49 bytes wide from release 114 on and 12 bytes before.
    const int formatWidth = release >= 114 ? 49 : 12;
    const int valueLabelWidth = 33;
    const int variableLabelWidth = 81;

    Read(Part::kBanner);
    if (!file_.Has(0, kBinaryTypeListOffset)) return Truncated("header");
    // A byte-order flag of 1 means big-endian; any other accepted flag (2) means little-endian.
    layout_.bigEndian = file_.data()[1] == 1;
    const auto K = static_cast<std::int64_t>(file_.Unsigned(4, 2, layout_.bigEndian));
    // N is read as a signed 4-byte value, so a count at or above 2^31 turns negative and is
    // refused below.
    const auto N = static_cast<std::int32_t>(file_.Unsigned(6, 4, layout_.bigEndian));
    header_.K = K;
    header_.N = N;
    Read(Part::kCounts);
    // The counts are noted in the header before this check, so a refused file still shows them.
    if (N < 0) return Fail("the record count " + std::to_string(N) + " is negative");
    layout_.N = N;
    SetColumnCount(K);

    if (!file_.Has(kBinaryTypeListOffset, K)) return Truncated("type list");
    for (std::int64_t i = 1; i <= K; ++i) {
      // The types start at 109, so column i (1-based) sits at 108 + i.
      const std::uint8_t code = file_.data()[108 + i];
      if (release >= 111) {
        // From release 111, codes 251 to 255 are numeric (251 kByte to 255 kDouble), and any other
        // code is a text width.
        if (code >= 251) {
          layout_.columns[i] = Numeric(static_cast<DtaColumn::Kind>(code - 251));
        } else {
          layout_.columns[i] = Text(code);
        }
      } else {
        std::optional<DtaColumn> column = OldType(code);
        if (!column) return UnknownType(i, code);
        layout_.columns[i] = *column;
      }
      header_.typeCodes.push_back(layout_.columns[i].code);
    }
    Read(Part::kTypes);

    std::int64_t offset = kBinaryTypeListOffset + K;
    if (!file_.Has(offset, K * nameWidth)) return Truncated("column names");
    for (std::int64_t i = 1; i <= K; ++i) {
      const std::string_view name = FieldText(file_.View(offset, nameWidth));
      header_.names.emplace_back(name);
      layout_.labels[i] = Lowered(name);
      offset += nameWidth;
    }
    Read(Part::kNames);

    Read(Part::kSkipped);
    // Passes 2 * (K + 1) bytes unread between the names and the formats.
    offset += 2 * (K + 1);
    // The display formats tell a date column's unit (days, months, ...).
    if (!file_.Has(offset, K * formatWidth)) return Truncated("display formats");
    ReadFormats(offset, formatWidth);
    layout_.valueLabelNamesOffset = offset + formatWidth * K;
    layout_.valueLabelNameWidth = valueLabelWidth;
    // Passes the formats, value-label names and variable labels. For K = 3 at release 114 that is
    // 147 + 99 + 243 = 489 bytes.
    offset += formatWidth * K + valueLabelWidth * K + variableLabelWidth * K;

    // Expansion fields: a type byte and a 4-byte length; type 0 with length 0 ends them.
    std::int64_t type = 99;
    std::int64_t length = 0;
    // type starts at 99 so the loop is entered. Because type is a byte and a negative length is
    // refused, the sum is 0 only when both are 0.
    while (type + length > 0) {
      if (!file_.Has(offset, 5)) return Truncated("expansion fields");
      type = file_.data()[offset];
      // A length at or above 2^31 reads as negative and is refused rather than wrapping the
      // offset.
      length = static_cast<std::int32_t>(file_.Unsigned(offset + 1, 4, layout_.bigEndian));
      if (length < 0) return Fail("an expansion field has the negative length " + std::to_string(length));
      offset += 5;
      if (!file_.Has(offset, length)) return Truncated("expansion fields");
      offset += length;
    }
    // The header ends after the expansion fields, and the records start right there.
    header_.headerSize = offset;
    Read(Part::kHeaderSize);
    layout_.dataOffset = offset;
    return {};
  }

  // Releases 108 to 110 name their numeric types by letters and give a
  // text column 127 + its width.
  static std::optional<DtaColumn> OldType(std::uint8_t code) {
    switch (code) {
      case 'b': return Numeric(DtaColumn::Kind::kByte);
      case 'i': return Numeric(DtaColumn::Kind::kInt);
      case 'l': return Numeric(DtaColumn::Kind::kLong);
      case 'f': return Numeric(DtaColumn::Kind::kFloat);
      case 'd': return Numeric(DtaColumn::Kind::kDouble);
      default: break;
    }
    // The letter codes all lie below 127. A code above 127 is a text column, so 130 is a text of
    // width 3; any other code is unknown.
    if (code > 127) return Text(code - 127);
    return std::nullopt;
  }

  zlevo::Error UnknownType(std::int64_t column, int code) {
    return Fail("column " + std::to_string(column) + " has the unknown type code " +
                std::to_string(code));
  }

  // ---- Tagged layout (releases 117 and later) -------------------------------

  // The opening tag must stand at `offset`; on success `offset` passes it.
  bool Open(const std::string& name, std::int64_t& offset) {
    zlevo::Expected<std::int64_t> next = FindEntry(name, offset, file_);
    if (!next) {
      // Kept so Fail can show which tag was missing before the reason.
      missingTag_ = next.error().message + "\n";
      return false;
    }
    offset = *next;
    return true;
  }

  // What stands before the closing tag, read from `offset`.
  std::optional<std::string> Content(const std::string& name, std::int64_t offset) {
    zlevo::Expected<std::string> before = FindExit(name, offset, file_);
    if (!before) {
      missingTag_ = before.error().message + "\n";
      return std::nullopt;
    }
    return *before;
  }

  // The closing tag must stand exactly at `offset`; on success `offset` passes it.
  bool Close(const std::string& name, std::int64_t& offset) {
    std::optional<std::string> before = Content(name, offset);
    // The content before the closing tag must be empty, so the tag stands exactly at offset. The
    // step is the name plus "</" and ">", so "K" moves 4 bytes.
    if (!before || !before->empty()) return false;
    offset += static_cast<std::int64_t>(name.size()) + 3;
    return true;
  }

  // Whether a whole <formats> element of K fields stands at `offset`.
  bool HasFormats(std::int64_t offset, int width) const {
    const std::int64_t K = layout_.K;
    // Comparing K with the room divided by width checks that K fields fit without computing K *
    // width first. That product could overflow for a huge K.
    return file_.Has(offset, 9) && file_.View(offset, 9) == "<formats>" &&
           K <= (file_.size() - offset - 9) / width &&
           file_.Has(offset + 9 + K * width, 10) &&
           file_.View(offset + 9 + K * width, 10) == "</formats>";
  }

  zlevo::Error Misplaced(const std::string& name) {
    return Fail("the <" + name + "> element is not where it must be");
  }

  zlevo::Error Tagged() {
    // "<stata_dta>" (11) plus "<header>" (8).
    std::int64_t offset = 19;  // "<stata_dta><header>"

    if (!Open("release", offset)) return Misplaced("release");
    std::optional<std::string> releaseText = Content("release", offset);
    if (!releaseText) return Misplaced("release");
    // Passes the content plus "</release>" (7 for the name, 3 for "</" and ">"). For "118" that is
    // 13 bytes.
    offset += static_cast<std::int64_t>(releaseText->size()) + 7 + 3;
    const std::string& text = *releaseText;
    // At most four digits, so stoi can neither throw nor overflow.
    if (text.empty() || text.size() > 4 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
      return Fail("the release \"" + text + "\" is not a number");
    }
    const int release = std::stoi(text);
    layout_.release = release;
    header_.release = release;
    header_.releaseText = text;
    Read(Part::kRelease);
    Read(Part::kBanner);
    Read(Part::kReleaseText);
    if (release < 117 || release > 119)
      return Fail("release " + text + " files are not supported");

    if (!Open("byteorder", offset)) return Misplaced("byteorder");
    std::optional<std::string> order = Content("byteorder", offset);
    if (!order) return Misplaced("byteorder");
    // "</byteorder>": 9 for the name plus 3.
    offset += static_cast<std::int64_t>(order->size()) + 9 + 3;
    header_.byteOrder = *order;
    Read(Part::kByteOrder);
    if (*order != "LSF" && *order != "MSF")
      return Fail("the byte order \"" + *order + "\" is neither LSF nor MSF");
    layout_.bigEndian = *order == "MSF";
    const bool big = layout_.bigEndian;

    // Release 119 allows more columns and stores K in 4 bytes.
    const int kWidth = release == 119 ? 4 : 2;
    if (!Open("K", offset)) return Misplaced("K");
    if (!file_.Has(offset, kWidth)) return Truncated("header");
    const auto K = static_cast<std::int64_t>(file_.Unsigned(offset, kWidth, big));
    offset += kWidth;
    if (!Close("K", offset)) return Misplaced("K");
    header_.K = K;
    Read(Part::kColumnCount);

    const int nWidth = release == 117 ? 4 : 8;
    if (!Open("N", offset)) return Misplaced("N");
    if (!file_.Has(offset, nWidth)) return Truncated("header");
    const std::uint64_t rawN = file_.Unsigned(offset, nWidth, big);
    // A 4-byte count at or above 2^31 becomes negative and is refused, as is an 8-byte count with
    // its top bit set.
    const std::int64_t N = nWidth == 4 ? static_cast<std::int32_t>(rawN)
                                       : static_cast<std::int64_t>(rawN);
    offset += nWidth;
    if (!Close("N", offset)) return Misplaced("N");
    header_.N = N;
    Read(Part::kRecordCount);
    if (N < 0) return Fail("the record count " + std::to_string(N) + " is impossible");
    layout_.N = N;

    // The data label: its length prefix says how far it runs, so a label
    // holding '>' is passed over like any other.
    if (!Open("label", offset)) return Misplaced("label");
    // The data label's length prefix is 1 byte in release 117 and 2 bytes later.
    const int labelPrefix = release == 117 ? 1 : 2;
    if (!file_.Has(offset, labelPrefix)) return Truncated("header");
    const auto labelLength = static_cast<std::int64_t>(file_.Unsigned(offset, labelPrefix, big));
    offset += labelPrefix;
    if (!file_.Has(offset, labelLength)) return Truncated("data label");
    offset += labelLength;
    if (!Close("label", offset)) return Misplaced("label");
    Read(Part::kLabel);

    if (!Open("timestamp", offset)) return Misplaced("timestamp");
    if (!file_.Has(offset, 1)) return Truncated("header");
    // The time stamp's length is a single byte.
    const std::int64_t stampLength = file_.data()[offset];
    if (!file_.Has(offset + 1, stampLength)) return Truncated("time stamp");
    // Release 117 keeps the length byte in front of the text.
    std::string stamp(file_.View(offset + (release == 117 ? 0 : 1),
                                 stampLength + (release == 117 ? 1 : 0)));
    offset += 1 + stampLength;
    if (!Close("timestamp", offset)) return Misplaced("timestamp");
    header_.timestamp = stamp;
    Read(Part::kTimestamp);

    // Closes the header element that the fixed offset 19 stepped past.
    if (!Close("header", offset)) return Misplaced("header");

    if (!Open("map", offset)) return Misplaced("map");
    if (!file_.Has(offset, 14 * 8)) return Truncated("map");
    // Fourteen 8-byte offsets, kept 1-based with slot 0 unused.
    std::int64_t map[15] = {};
    for (int i = 1; i <= 14; ++i) {
      map[i] = readLong(file_, offset, big);
      offset += 8;
    }
    if (!Close("map", offset)) return Misplaced("map");
    Read(Part::kMap);
    for (int i = 1; i <= 14; ++i) {
      // Every entry must lie within the file, so entries used later as offsets (6, 7, 11, 12) need
      // no range check at their point of use.
      if (map[i] < 0 || map[i] > file_.size()) return Fail("the map points outside the file");
    }

    if (!Open("variable_types", offset)) return Misplaced("variable_types");
    // Checked before SetColumnCount, so a K read from the file (up to 2^32 in release 119) cannot
    // cause a huge allocation when the file cannot hold its types.
    if (K > (file_.size() - offset) / 2) return Truncated("column types");
    SetColumnCount(K);
    Read(Part::kTypes);
    for (std::int64_t i = 1; i <= K; ++i) {
      const auto code = static_cast<int>(file_.Unsigned(offset, 2, big));
      offset += 2;
      if (code >= 1 && code <= 2045) {
        layout_.columns[i] = Text(code);
      } else if (code == 32768) {
        // A long-text value is an 8-byte reference into the strls element.
        layout_.columns[i] = DtaColumn{DtaColumn::Kind::kStrL, 32768, 8};
      } else if (code >= 65526 && code <= 65530) {
        // 65530 gives kByte and 65526 gives kDouble; for example 65527 gives 3, kFloat.
        layout_.columns[i] = Numeric(static_cast<DtaColumn::Kind>(65530 - code));
      } else {
        return UnknownType(i, code);
      }
      header_.typeCodes.push_back(layout_.columns[i].code);
    }
    Read(Part::kTypesEnd);
    if (!Close("variable_types", offset)) return Misplaced("variable_types");

    // Names, and likewise value-label names, are 33 bytes wide in 117 and 129 later.
    const int nameWidth = release == 117 ? 33 : 129;
    if (!Open("varnames", offset)) return Misplaced("varnames");
    // Checked before the loop so every View inside it lies in the file.
    if (K > (file_.size() - offset) / nameWidth) return Truncated("column names");
    for (std::int64_t i = 1; i <= K; ++i) {
      const std::string_view name = FieldText(file_.View(offset, nameWidth));
      header_.names.emplace_back(name);
      layout_.labels[i] = Lowered(name);
      offset += nameWidth;
    }
    Read(Part::kNames);
    if (!Close("varnames", offset)) return Misplaced("varnames");

    // The display formats (map entry 6) tell a date column's unit. The walk
    // never needed them before, so a file whose map misses them is still
    // read, every date column then counting days.
    const int formatWidth = release == 117 ? 49 : 57;
    // Formats are taken only when the whole element is present; otherwise every entry stays empty.
    if (HasFormats(map[6], formatWidth)) ReadFormats(map[6] + 9, formatWidth);
    // Map entries 7, 11 and 12: the value-label names, the long texts and the
    // value-label tables, read only when a role needs them.
    layout_.valueLabelNamesOffset = map[7];
    layout_.valueLabelNameWidth = nameWidth;
    layout_.strlsOffset = map[11];
    layout_.valueLabelsOffset = map[12];

    // Moves on by the distance between map entries 5 and 10, not to entry 10 itself. The walk
    // therefore reaches <data> when the file matches its map, and Open checks that it did.
    const std::int64_t skip = map[10] - map[5];
    if (skip < 0 || !file_.Has(offset, skip)) return Fail("the map points outside the file");
    offset += skip;
    Read(Part::kSkipped);

    if (!Open("data", offset)) return Misplaced("data");
    // Record 1 starts just past "<data>".
    layout_.dataOffset = offset;
    return {};
  }

  // ---- Records ---------------------------------------------------------------

  zlevo::Error Records() {
    // Running total of sizes: columns of 4, 8 and 10 bytes start at 0, 4 and 12, and a record is
    // 22 bytes.
    layout_.valueOffset.assign(layout_.K + 1, 0);
    std::int64_t size = 0;
    for (std::int64_t c = 1; c <= layout_.K; ++c) {
      layout_.valueOffset[c] = size;
      size += layout_.columns[c].size;
    }
    layout_.recordSize = size;
    const std::int64_t room = file_.size() - layout_.dataOffset;
    // Records of no bytes cost nothing to claim; no file holds more of them than it has bytes.
    const std::int64_t most = size > 0 ? room / size : room;
    if (layout_.N > most) {
      std::ostringstream why;
      why << "the file is too short for its " << layout_.N << " records of " << size
          << " bytes from offset " << layout_.dataOffset << " (it has " << file_.size()
          << " bytes)";
      return Fail(why.str());
    }
    // The binary-header layout keeps its value-label tables after the data.
    if (!layout_.tagged) layout_.valueLabelsOffset = layout_.dataOffset + layout_.N * size;
    if (layout_.tagged) {
      const std::int64_t end = layout_.dataOffset + layout_.N * size;
      // The records must end exactly at "</data>", so a count that disagrees with the data section
      // is refused.
      if (!file_.Has(end, 7) || file_.View(end, 7) != "</data>")
        return Fail("the data section does not end where its " + std::to_string(layout_.N) +
                    " records say");
    }
    return {};
  }

  // References to the caller's objects; the walk fills layout_ and header_ in place and lives only
  // for one Run.
  const DtaBytes& file_;
  const std::string& fileName_;
  DtaLayout& layout_;
  zlevo::StataHeader& header_;
  // The tag looked for in vain, told before the reason the walk stops.
  std::string missingTag_;
};

}  // namespace

zlevo::Error WalkDtaHeader(const DtaBytes& file, const std::string& fileName, DtaLayout& layout,
                           zlevo::StataHeader& header) {
  // A temporary walk, so no state carries from one file to the next.
  return HeaderWalk(file, fileName, layout, header).Run();
}
