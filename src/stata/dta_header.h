// The header walk shared by the first reading of a Stata file and the
// selection scan: release, byte order, columns and where the records start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stata/dta_bytes.h"
#include "zlevo/error.h"
#include "zlevo/read.h"

// One column of the file. Numeric types and text widths are kept apart, so a
// text column of width 251..255 never passes for a number.
struct DtaColumn {
  enum class Kind : std::uint8_t { kByte, kInt, kLong, kFloat, kDouble, kText, kStrL };
  Kind kind = Kind::kText;
  int code = 0;  // the unified type code as the header lines show it
  int size = 0;  // bytes per value in the data section
  bool numeric() const { return kind <= Kind::kDouble; }
};

struct DtaLayout {
  int release = 0;
  bool tagged = false;
  bool bigEndian = false;
  std::int64_t K = 0;  // columns
  std::int64_t N = 0;  // records
  std::vector<DtaColumn> columns{DtaColumn{}};  // 1..K
  std::vector<std::string> labels{""};          // 1..K, in small letters
  std::vector<std::string> formats{""};         // 1..K, display formats as stored ("%td", "%9.0g")
  std::vector<std::int64_t> valueOffset{0};     // where column c starts within a record
  std::int64_t recordSize = 0;
  std::int64_t dataOffset = 0;  // first byte of record 1
  // Where the parts read only on demand start (0: the file has none). The
  // value-label names are K fields of valueLabelNameWidth bytes, in the tagged
  // layout inside their element; the value-label tables follow the data in the
  // binary-header layout and stand in their element in the tagged one.
  std::int64_t valueLabelNamesOffset = 0;
  int valueLabelNameWidth = 0;
  std::int64_t strlsOffset = 0;
  std::int64_t valueLabelsOffset = 0;
};

// Walks the header of `file` (named `fileName` in messages) into `layout`,
// noting in `header` what it says as far as it can be read. Fails with
// kReadFailed, saying why ("Unable to read <name>: <reason>", after the
// tag that was not found, if that is why); success means the layout is
// complete and every record lies inside the file.
zlevo::Error WalkDtaHeader(const DtaBytes& file, const std::string& fileName, DtaLayout& layout,
                           zlevo::StataHeader& header);

// The tagged layout's helpers over the file in memory.
// The offset just past "<name>" when it stands at `offset`; else the error
// "Read failure reading <name>".
zlevo::Expected<std::int64_t> FindEntry(const std::string& name, std::int64_t offset,
                                        const DtaBytes& file);
// What stands before "</name>", read from `offset` up to the first '>'; the
// error "Couldn't find name" when the closing tag is not there.
zlevo::Expected<std::string> FindExit(const std::string& name, std::int64_t offset,
                                      const DtaBytes& file);
// The text after a length prefix of `width` bytes (1, or 2 for any other
// value) at `offset`; stops at the end of the file.
std::string UTFString(int width, std::int64_t offset, const DtaBytes& file,
                      bool bigEndian = false);
// Eight bytes at `offset` as one integer; the caller makes sure they exist.
std::int64_t readLong(const DtaBytes& file, std::int64_t offset, bool bigEndian = false);
