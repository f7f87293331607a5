// The errors that the project and clipboard readers and writers raise.
#pragma once

#include "platform/File.h"

// The invalid-file exception (cause 6, no OS error) with the file's path.
[[noreturn]] inline void ThrowInvalidFile(const CFile& file) {
    AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
}

// Positions are stored as int32: a file that grows past them cannot be written correctly, so the
// write fails instead of storing a wrapped offset.
inline int32_t CheckedFilePosition(const CFile& file, ULONGLONG position) {
    if (position > static_cast<ULONGLONG>(INT32_MAX))
        AfxThrowFileException(CFileException::genericException, -1, file.GetFilePath());
    return static_cast<int32_t>(position);
}
