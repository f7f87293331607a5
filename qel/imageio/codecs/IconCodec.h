// ICO and CUR files: our own reader and writer. Loading takes the largest image of the file
// (by the size its data declares; ties go to the deeper one): a PNG entry as PNG, a bitmap
// entry as its colour image plus the AND mask as the 1-bit mask, except 32-bit entries, whose
// alpha carries the transparency. A cursor's hot spot goes to the option word. Saving writes one
// image with its mask; a cursor takes its hot spot from the block's left and top.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelImageInfoPack.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/LoadContext.h"

#include <vector>

namespace QelImageIO {

struct IconImage {
    DibPtr colour;
    DibPtr mask;
    bool cursor = false;
    WORD hotX = 0, hotY = 0;
};

// The chosen image of an icon or cursor file.
QELRESULT DecodeIconFile(const BYTE* data, size_t size, CLoadContext& ctx, IconImage& out);
// A one-image icon (or cursor) file of a colour image and an optional mask.
QELRESULT EncodeIconFile(const BITMAPINFOHEADER* colour, const BITMAPINFOHEADER* mask, bool cursor,
                         LONG hotX, LONG hotY, std::vector<BYTE>& out, CProgressReporter& progress);

QELRESULT LoadIcon(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx);
QELRESULT SaveIcon(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                   CProgressReporter& progress);

} // namespace QelImageIO
