/*
 * Turns a frame into the flat colour image and mask that GIF and icon output need, and settles how
 * palette slots are shared between colours and transparency. RenderGifImage sorts pixels by alpha
 * into the pair; CropToOpaqueBounds works from that mask, so it changes nothing unless some pixel
 * was fully transparent. GifQuantizerColours is meant for before quantising and GifPaletteSize for
 * after it, with the colours really used; both need the same answer on transparency.
 */
#include "animation/export/GifRender.h"

#include "animation/export/ExportProgress.h"
#include "model/frame/AnimFrame.h"
#include "qel/framekit/CropFrame.h"
#include "qel/framekit/FrameKitDib.h"
#include "qel/framekit/OpaqueBoundary.h"

#include <algorithm>

BOOL RenderGifImage(const CAnimFrame& frame, CObjItem* background, int width, int height,
                    COLORREF matte, COLORREF transparent, DibPtr& colour, DibPtr& mask,
                    CStatusProgressSink* sink) {
    colour.reset();
    mask.reset();
    DibPtr rgba(frame.RenderToDib(background, width, height));
    if (!rgba)
        return FALSE;
    DibPtr out(CreateDibImage(width, height, 24, 0));
    if (!out)
        return FALSE;
    DibPtr bits; // created at the first transparent pixel
    // Channels are listed blue, green, red to match the bytes of a DIB row, so one index c serves
    // source, target and matte.
    const int matteChannel[3] = {GetBValue(matte), GetGValue(matte), GetRValue(matte)};
    const BYTE transChannel[3] = {GetBValue(transparent), GetGValue(transparent),
                                  GetRValue(transparent)};
    for (int y = 0; y < height; ++y) {
        const BYTE* src = GetDibRow(rgba.get(), y);
        BYTE* dst = GetDibRow(out.get(), y);
        for (int x = 0; x < width; ++x, src += 4, dst += 3) {
            const int a = src[3];
            if (a == 255) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            } else if (a == 0) {
                dst[0] = transChannel[0];
                dst[1] = transChannel[1];
                dst[2] = transChannel[2];
                if (!bits && !(bits = FrameKit::CreateMaskDib(width, height, false)))
                    return FALSE;
                FrameKit::SetMaskBit(GetDibRow(bits.get(), y), x);
            } else {
                for (int c = 0; c < 3; ++c) {
                    // The source colour is weighted by its alpha here: at alpha 128 a channel of 0
                    // over a matte of 255 gives (127 * 255 + 128 * 0) / 255 = 127.
                    const int v = ((255 - a) * matteChannel[c] + a * src[c]) / 255;
                    dst[c] = static_cast<BYTE>(v < 0 ? 0 : v > 255 ? 255 : v);
                }
            }
        }
        if (sink)
            sink->Step(double(y + 1) / double(height));
    }
    // Only one full-size rendering lives at a time.
    rgba.reset();
    // The outputs are set only here, so every earlier return leaves both null from the resets at
    // the top.
    colour = std::move(out);
    mask = std::move(bits);
    if (sink)
        sink->Step(1.0);
    return TRUE;
}

BOOL CropToOpaqueBounds(GifFrameEntry& entry) {
    if (!entry.mask || !entry.colour)
        return TRUE;
    const int width = entry.colour->biWidth, height = entry.colour->biHeight;
    int left = 0, top = 0, rightMargin = 0, bottomMargin = 0;
    CaclOpaqueBoundary(entry.mask.get(), left, top, rightMargin, bottomMargin);
    RECT region;
    if (left >= width) {
        // Nothing shows: keep one transparent pixel in the corner.
        region = RECT{0, 0, 1, 1};
    } else {
        if (left == 0 && top == 0 && rightMargin == 0 && bottomMargin == 0)
            return TRUE;
        // The margins count inwards from the far edges, and right and bottom are exclusive: width
        // 100, left 10 and rightMargin 20 keep columns 10 to 79.
        region = RECT{left, top, width - rightMargin, height - bottomMargin};
    }
    DibPtr colour, mask;
    if (!CropFrame(entry.colour.get(), entry.mask.get(), region, colour, mask))
        return FALSE;
    entry.colour = std::move(colour);
    entry.mask = std::move(mask);
    entry.x += region.left;
    entry.y += region.top;
    return TRUE;
}

COLORREF GifExportMatte(COLORREF matte) {
    return (matte & 0xFF000000u) ? RGB(255, 255, 255) : matte;
}

int GifQuantizerColours(int colours, bool transparentIndex) {
    // 256 colours become 255 to free a slot; 2 stay 2, and GifPaletteSize(2, true) then gives 4.
    return transparentIndex ? std::max(2, colours - 1) : colours;
}

int GifPaletteSize(int leafs, bool transparentIndex) {
    int size = 2;
    while (size < leafs && size < 256)
        size <<= 1;
    // 16 used colours fill a size of 16, so index 16 needs 32 slots; with 15, index 15 already
    // fits. A full 256 cannot grow, so the slot must have been kept free beforehand.
    if (transparentIndex && size == leafs && size < 256)
        size <<= 1;
    return size;
}
