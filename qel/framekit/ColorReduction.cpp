/*
 * Makes palette images in two ways. Convert24BitsDIBToLowerBitsDIB looks each pixel up in a map
 * the caller supplies and fails on a colour that is missing. ReduceColorQuantity lets the
 * quantiser choose the palette: sources below 24 bits are first widened by To24Bits, and the
 * result goes through Repack when its depth is not the one asked for. Results and intermediate
 * images are held in DibPtr, so an early return frees them.
 */
#include "qel/framekit/ColorReduction.h"

#include "dib/PixelRead.h"
#include "qel/framekit/FrameKitDib.h"
#include "qel/transform/QelObjImage.h"
#include "qel/transform/quantize/QelQColorQuantizer.h"

#include <algorithm>

namespace {

// Smallest palette depth that holds the entries: 2 need 1 bit, 5 need 4 bits, 17 need 8.
int DepthFor(int entries) {
    return entries <= 2 ? 1 : entries <= 16 ? 4 : 8;
}

// A 24-bit copy of a palette or 16-bit image.
DibPtr To24Bits(const BITMAPINFOHEADER* dib) {
    DibPtr out(CreateDibImage(dib->biWidth, dib->biHeight, 24, 0));
    if (!out)
        return nullptr;
    const RGBQUAD* palette = FrameKit::GetPalette(dib);
    const int count = FrameKit::GetPaletteCount(dib);
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* s = GetDibRow(dib, y);
        // Each row is fetched anew because DIB rows are padded to 4 bytes: 5 pixels take 15 bytes
        // of a 16-byte row. Pixels are stored blue first, hence d[2] for red.
        BYTE* d = GetDibRow(out.get(), y);
        for (int x = 0; x < dib->biWidth; ++x, d += 3)
            GetPixelRGB(s, x, dib->biBitCount, palette, count, d[2], d[1], d[0]);
    }
    return out;
}

// The same indexes at another depth; every index fits it.
DibPtr Repack(const BITMAPINFOHEADER* dib, int bits) {
    const int count = FrameKit::GetPaletteCount(dib);
    // The palette is cut to what the new depth can hold; going up, it keeps its size, so 10
    // entries at 4 bits stay 10 at 8 bits.
    DibPtr out(CreateDibImage(dib->biWidth, dib->biHeight, bits, std::min(count, 1 << bits)));
    if (!out)
        return nullptr;
    std::copy_n(FrameKit::GetPalette(dib), std::min(count, 1 << bits),
                FrameKit::GetPalette(out.get()));
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* s = GetDibRow(dib, y);
        BYTE* d = GetDibRow(out.get(), y);
        for (int x = 0; x < dib->biWidth; ++x)
            FrameKit::SetIndex(d, x, bits, GetRowIndex(s, x, dib->biBitCount));
    }
    return out;
}

} // namespace

DibPtr Convert24BitsDIBToLowerBitsDIB(const BITMAPINFOHEADER* dib, const CColorIndexMap& map) {
    // An image without pixels is allowed: it gets the palette alone.
    if (!dib || dib->biSize < sizeof(BITMAPINFOHEADER) || dib->biBitCount != 24 ||
        dib->biCompression != BI_RGB || dib->biWidth < 0 || dib->biHeight < 0 ||
        GetDibTotalSize(dib) == 0)
        return nullptr;
    // Starts at 1 so that an empty map still gives a valid one-entry palette. Indexes may have
    // gaps: a map using only 0 and 4 gives 5 entries at 4 bits.
    int entries = 1;
    for (const auto& [colour, index] : map) {
        if (index < 0 || index > 255)
            return nullptr;
        entries = std::max(entries, index + 1);
    }
    const int bits = DepthFor(entries);
    DibPtr out(CreateDibImage(dib->biWidth, dib->biHeight, bits, entries));
    if (!out)
        return nullptr;
    RGBQUAD* palette = FrameKit::GetPalette(out.get());
    for (const auto& [colour, index] : map)
        palette[index] = {BYTE(colour & 0xFF), BYTE((colour >> 8) & 0xFF),
                          BYTE((colour >> 16) & 0xFF), 0};
    // Remembers the last colour so that a run of equal pixels costs one lookup. The start value
    // has its top byte set, which no 24-bit pixel can match, so the first pixel is looked up.
    DWORD last = 0xFFFFFFFFu;
    int lastIndex = 0;
    for (int y = 0; y < dib->biHeight; ++y) {
        const BYTE* s = GetDibRow(dib, y);
        BYTE* d = GetDibRow(out.get(), y);
        for (int x = 0; x < dib->biWidth; ++x, s += 3) {
            const DWORD colour = (DWORD(s[2]) << 16) | (DWORD(s[1]) << 8) | s[0];
            if (colour != last) {
                const auto it = map.find(colour);
                if (it == map.end())
                    return nullptr;
                last = colour;
                lastIndex = it->second;
            }
            FrameKit::SetIndex(d, x, bits, static_cast<unsigned>(lastIndex));
        }
    }
    return out;
}

DibPtr ReduceColorQuantity(const BITMAPINFOHEADER* dib, int bits, int colours,
                           CQelObjProgress* progress, int flag) {
    if ((bits != 1 && bits != 4 && bits != 8) || !FrameKit::IsFrameDib(dib))
        return nullptr;
    DibPtr converted;
    const BITMAPINFOHEADER* source = dib;
    if (dib->biBitCount < 24) {
        if (!(converted = To24Bits(dib)))
            return nullptr;
        source = converted.get();
    }
    CQelObjImage image;
    if (!image.Attach(const_cast<BITMAPINFOHEADER*>(source)))
        return nullptr;

    // The count is a static shared by all quantisers. It is restored after the inner block, when
    // this quantiser has already been destroyed.
    const int savedLeafs = CQelQColorQuantizer::m_nLeafs;
    DibPtr mapped;
    {
        // Asking for 100 colours at 4 bits gives 16, and 0 or less gives 1.
        CQelQColorQuantizer quantizer(std::clamp(colours, 1, 1 << bits));
        // The colours must be collected before the palette is filled, and the palette filled
        // before pixels are mapped. If either of the first two steps fails, mapped stays null and
        // so does the result.
        if (quantizer.PickColorBitmap(&image, nullptr, progress) && quantizer.FillPalette())
            quantizer.DitherBitmap(&image, nullptr, mapped, kQelDitherNone, 0, progress);
    }
    CQelQColorQuantizer::m_nLeafs = savedLeafs;
    // The pixels belong to the caller or to converted, so image lets go of them before it is
    // destroyed.
    image.Detach();
    if (!mapped || mapped->biBitCount == bits)
        return mapped;
    return Repack(mapped.get(), bits);
}
