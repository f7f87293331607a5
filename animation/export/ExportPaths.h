// The parts of a target or source path that the exports and imports look at.
#pragma once

#include <string>

// The text after the last "." of the path, upper-cased (ASCII); empty without a ".".
std::string UpperExtensionOf(const std::string& path);
// The text after the last separator ('\\' or '/'); the whole path without one.
std::string FileNameOf(const std::string& path);
