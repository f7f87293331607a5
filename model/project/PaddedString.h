// Length-prefixed strings of the project file: uint16 length n, n bytes of text without
// terminator, then one zero pad byte when n is odd, so the string takes an even number of bytes.
#pragma once

#include "platform/File.h"

#include <string>

// Strings longer than the length field holds are cut to 65535 bytes.
void WritePaddedString(CFile& file, const std::string& text);
// Reads all n bytes (the invalid-file exception on a short read); the pad byte is skipped
// without being read.
std::string ReadPaddedString(CFile& file);
