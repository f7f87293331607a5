// The image I/O library's format code (and option word) that an imported file's extension
// selects.
#pragma once

#include "platform/WinTypes.h"

#include <string>

struct SImportFormat {
    LONG format = 0;         // QEL_FORMAT_*
    bool setsOption = false; // whether the option word is written
    DWORD option = 0;
};

// The format of the path's extension (any case); format 0 when the extension names none.
SImportFormat ImportFormatOf(const std::string& path);
