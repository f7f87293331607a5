// Result codes of the image I/O library: 0 is success, anything else an error.
#pragma once

#include "platform/WinTypes.h"

using QELRESULT = LONG;

constexpr QELRESULT QEL_OK = 0;
constexpr QELRESULT QEL_E_INVALIDARG = 1;  // no pack, no path, no image to save, bad record
constexpr QELRESULT QEL_E_UNSUPPORTED = 2; // unknown format code, or a format not written
constexpr QELRESULT QEL_E_OPENFILE = 3;    // the file cannot be opened or created
constexpr QELRESULT QEL_E_READFILE = 4;
constexpr QELRESULT QEL_E_WRITEFILE = 5;
constexpr QELRESULT QEL_E_BADFORMAT = 6; // malformed or truncated data
constexpr QELRESULT QEL_E_TOOLARGE = 7;  // dimensions or sizes beyond the library's limits
constexpr QELRESULT QEL_E_NOMEMORY = 8;
