// Trimming of typed condition text.
#pragma once

#include <string>

// Removes one trailing space, then one leading space. Other white space and
// further spaces stay.
std::string Trim(std::string text);
