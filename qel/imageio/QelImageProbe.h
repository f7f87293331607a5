// Looking at an image file without decoding it, and loading only its first image within limits:
// what a preview needs. The probe reads the few header fields that give the first image's size
// and stored depth (a file of any size costs a handful of small reads); the first-image load
// refuses, before decoding anything, a file or an image beyond the caller's limits.
#pragma once

#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"

#include <cstdint>
#include <string>

struct SQelImageHeader {
    // The first image's size (for a GIF its first frame's, for an icon the image a load picks).
    LONG m_nWidth = 0;
    LONG m_nHeight = 0;
    // Bits per pixel as the file stores them: palette index bits, or the sum of the channels.
    int m_nBitCount = 0;
    // False for metafiles, whose size comes from playing them: width, height and depth stay 0.
    bool m_bSizeKnown = false;
};

// The header of data in the format (QEL_FORMAT_*): QEL_OK with the fields; QEL_E_BADFORMAT for
// data that is not such a file or ends before the fields; QEL_E_UNSUPPORTED for an unknown code.
QELRESULT ProbeImageHeader(const BYTE* data, size_t size, LONG format, SQelImageHeader& header);
// The same for a file, reading only what the header needs; QEL_E_OPENFILE when it cannot be
// opened.
QELRESULT ProbeImageFile(const std::string& path, LONG format, SQelImageHeader& header);

struct SQelFirstImageLimits {
    int m_nMaxSide = 4096;
    uint64_t m_nMaxBytes = uint64_t(64) << 20; // the file, and the image at 32 bits per pixel
};

// Loads only the first image of the file named by the pack's path, in the pack's format, as
// LoadImage would load it: QEL_E_TOOLARGE, with nothing decoded, for a file, or an image
// (probed first), beyond the limits, and for a load whose working memory would pass twice the
// byte limit; any error of the probe or the load otherwise. Metafiles are played within the
// limits into a 32-bit image. The pack is emptied first, as a load does.
QELRESULT LoadFirstImage(CQelImageInfoPack* pack, const SQelFirstImageLimits& limits);
QELRESULT LoadFirstImageFromMemory(CQelImageInfoPack* pack, const BYTE* data, size_t size,
                                   const SQelFirstImageLimits& limits);
