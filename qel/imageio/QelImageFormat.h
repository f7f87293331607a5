// Format codes of the image I/O library, as the program chooses them from a file's extension.
#pragma once

#include "platform/WinTypes.h"

enum : LONG {
    QEL_FORMAT_NONE = 0,
    QEL_FORMAT_BMP = 1, // BMP, DIB
    QEL_FORMAT_CUR = 2,
    QEL_FORMAT_ICO = 3,
    QEL_FORMAT_PCX = 4,
    QEL_FORMAT_GIF = 6,
    QEL_FORMAT_PNG = 7,
    QEL_FORMAT_TGA = 8,
    QEL_FORMAT_WMF = 9,  // load only
    QEL_FORMAT_EMF = 10, // load only
    QEL_FORMAT_TIFF = 11,
    QEL_FORMAT_JPEG = 12,
    QEL_FORMAT_PSD = 13,
    QEL_FORMAT_ANI = 14,
};
