// What stands at the name of an output file before a run writes it. An
// earlier output of this program is known by its first line, which is what
// the program writes there; anything else at that name is someone's own
// file.
#pragma once

#include <string>

enum class OutputKind { kCsv, kLog, kSvg, kPanelCsv, kLoadingsCsv, kJson, kBands };

enum class AtOutputName {
  kNothing,        // no such name (or none that can be looked at)
  kFolder,         // a folder, which no output can replace
  kEarlierOutput,  // a plain file that starts as this program's output of the kind
  kOtherFile,      // anything else: data, an empty file, a link, a device
};

AtOutputName WhatIsAt(const std::string& name, OutputKind kind);

// Whether the plain file at `name` is protected from writing: it has no
// write permission at all, or this user may not write it.
bool IsWriteProtected(const std::string& name);
