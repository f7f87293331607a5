// The pixel part of a device-independent bitmap, shared by the BMP reader and the icon reader:
// header parsing with every field checked, uncompressed rows of any depth, RLE4 and RLE8.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"
#include "qel/imageio/formats/ByteReader.h"

#include <cstdint>
#include <vector>

namespace QelImageIO {

constexpr DWORD kBiAlphaBitfields = 6;

// A bitmap header as read from a file.
struct DibLayout {
    DWORD headerSize = 0;
    int64_t width = 0;
    int64_t height = 0; // rows, positive
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = BI_RGB;
    DWORD colorsUsed = 0;
    // Red, green, blue, alpha masks for 16 and 32 bits (defaults for BI_RGB); alpha 0 = none.
    DWORD masks[4] = {};
    bool explicitAlpha = false;   // the file names an alpha mask
    std::vector<RGBQUAD> palette; // as stored; up to 2^bitCount entries
};

// Reads a header at the reader's position: the 12-byte core header or an info header of 40 to
// 124 bytes, the masks that follow it and the palette. Leaves the reader after the palette.
QELRESULT ReadDibHeader(QelFormats::ByteReader& in, DibLayout& layout);

// Decodes the rows that start at pixels (available bytes) into a new image: palette depths stay
// as they are, 16 bits become 24 (32 with an alpha mask), 24 stays, 32 keeps its alpha (an
// all-zero alpha without an alpha mask counts as opaque).
QELRESULT DecodeDibPixels(const DibLayout& layout, const BYTE* pixels, size_t available,
                          CLoadContext& ctx, DibPtr& out);

} // namespace QelImageIO
