#include <string_view>

#include "text/ascii.h"
#include "zlevo/read.h"

namespace zlevo {

FileKind FileKindOf(std::string_view fileName) {
  // The last "." decides, so a dotted folder does not hide the extension.
  const std::size_t dot = fileName.rfind('.');
  const std::string ext = Lowered(dot == std::string_view::npos ? fileName : fileName.substr(dot + 1));
  if (ext == "dta") return FileKind::kStata;
  return ext == "csv" || ext == "tsv" ? FileKind::kCsv : FileKind::kText;
}

}  // namespace zlevo
