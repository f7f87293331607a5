// Whole-file reading and writing for the library: readers work on memory, and a save writes
// only an image that encoded completely.
#pragma once

#include "platform/WinTypes.h"
#include "qel/imageio/QelResult.h"

#include <string>
#include <vector>

namespace QelImageIO {

// The whole file; QEL_E_TOOLARGE above kMaxFileBytes.
QELRESULT ReadFileBytes(const std::string& path, std::vector<BYTE>& bytes);
// Creates or truncates the file and writes the bytes.
QELRESULT WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes);

} // namespace QelImageIO
