// The probe target's input: the first byte picks the format from this table, the rest is the file.
#pragma once

#include "qel/imageio/QelImageFormat.h"

inline constexpr LONG kProbeFuzzFormats[] = {
    QEL_FORMAT_BMP,  QEL_FORMAT_CUR, QEL_FORMAT_ICO, QEL_FORMAT_PCX, QEL_FORMAT_GIF,
    QEL_FORMAT_PNG,  QEL_FORMAT_TGA, QEL_FORMAT_WMF, QEL_FORMAT_EMF, QEL_FORMAT_TIFF,
    QEL_FORMAT_JPEG, QEL_FORMAT_PSD, QEL_FORMAT_ANI};
