// The encoding at the start of a text or csv file.
#pragma once

#include <string>
#include <string_view>

#include "zlevo/error.h"

// The text without a UTF-8 byte-order mark at its start (spreadsheets write
// one), which would otherwise stick to the first label or column name.
std::string_view WithoutUtf8Bom(std::string_view text);

// kReadFailed, naming the file and saying to save it as UTF-8, when the text
// is UTF-16: it starts with a UTF-16 byte-order mark, or its first line holds
// a NUL byte (as UTF-16 text of ASCII letters does). Else no error.
zlevo::Error Utf16Fault(std::string_view text, const std::string& fileName);
