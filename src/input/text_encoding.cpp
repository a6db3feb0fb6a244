/*
 * Handles byte-order marks: a UTF-8 mark is stripped before reading, while UTF-16 text is refused
 * with a message asking for UTF-8.
 */
#include "input/text_encoding.h"

std::string_view WithoutUtf8Bom(std::string_view text) {
  return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

zlevo::Error Utf16Fault(std::string_view text, const std::string& fileName) {
  const char* why = nullptr;
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    why = "it is UTF-16 text (it starts with a UTF-16 byte-order mark)";
  } else if (text.substr(0, text.find_first_of("\r\n")).find('\0') != std::string_view::npos) {
    why = "its first line holds NUL bytes, as UTF-16 text does";
  }
  if (why == nullptr) return {};
  return zlevo::Error(zlevo::Errc::kReadFailed, "Unable to read " + fileName + ": " + why +
                                                    "; save it as UTF-8 text and read it again");
}
