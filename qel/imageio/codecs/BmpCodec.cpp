/*
 * Turns a BMP file in memory into a still image, and a DIB into the bytes of a BMP file. Loading
 * reads the 14-byte file header here, then leaves the DIB header, masks and palette to
 * ReadDibHeader and the pixels to DecodeDibPixels; the reader's position after the palette is the
 * fallback start of the pixels, so that order matters. Saving works out every size first, then
 * appends file header, DIB header, masks, palette and rows, which must add up to the sizes already
 * written.
 */
#include "qel/imageio/codecs/BmpCodec.h"

#include "qel/imageio/codecs/DibDecode.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/formats/ByteReader.h"

#include <cstring>

namespace QelImageIO {

namespace {

using QelFormats::ByteReader;
using QelFormats::PutLE;

constexpr size_t kFileHeaderSize = 14;
constexpr DWORD kV4HeaderSize = 108;
constexpr DWORD kSrgb = 0x73524742; // "sRGB"

} // namespace

QELRESULT LoadBmp(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    ByteReader in(data, size);
    const BYTE* magic = nullptr;
    DWORD fileSize = 0, offBits = 0;
    WORD reserved = 0;
    if (!in.Take(2, magic) || magic[0] != 'B' || magic[1] != 'M' || !in.LE(fileSize) ||
        !in.LE(reserved) || !in.LE(reserved) || !in.LE(offBits))
        return QEL_E_BADFORMAT;
    DibLayout layout;
    QELRESULT r = ReadDibHeader(in, layout);
    if (r != QEL_OK)
        return r;
    // The pixels start where the file header says, unless that points into the headers or past
    // the end; then they follow the palette.
    const size_t offset = offBits >= in.Pos() && offBits <= size ? offBits : in.Pos();
    DibPtr dib;
    // Either choice of offset is at most size, so the length passed here cannot wrap below zero.
    r = DecodeDibPixels(layout, data + offset, size - offset, ctx, dib);
    if (r != QEL_OK)
        return r;
    // The pack is written to only once decoding has succeeded.
    SetStillImage(pack, std::move(dib), nullptr);
    return QEL_OK;
}

QELRESULT SaveBmp(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                  CProgressReporter& progress) {
    CDibSource src;
    QELRESULT r = src.Attach(pack.m_pDib);
    if (r != QEL_OK)
        return r;
    const BITMAPINFOHEADER* dib = pack.m_pDib;
    // Only plain 32-bit images get the longer header; an image that already has bit fields keeps
    // its own compression value and masks.
    const bool v4 = dib->biBitCount == 32 && dib->biCompression == BI_RGB && src.HasTransparency();
    const DWORD headerSize = v4 ? kV4HeaderSize : sizeof(BITMAPINFOHEADER);
    // Three colour masks of 4 bytes lie between the short header and the pixels; the version 4
    // header holds its masks inside.
    const size_t maskBytes = !v4 && dib->biCompression == BI_BITFIELDS ? 12 : 0;
    const size_t paletteBytes = size_t(src.PaletteCount()) * sizeof(RGBQUAD);
    const size_t stride = static_cast<size_t>(GetDibStride(src.Width(), src.BitCount()));
    const size_t imageBytes = stride * static_cast<size_t>(src.Height());
    const size_t offBits = kFileHeaderSize + headerSize + maskBytes + paletteBytes;
    // A 3 by 2 image at 24 bits has a stride of 12, so 24 image bytes, pixels at 14 + 40 = 54 and
    // a file of 78 bytes. The sum is 64-bit so that a total too large for the file's 32-bit field
    // is noticed.
    const uint64_t fileSize = uint64_t(offBits) + imageBytes;
    if (fileSize > 0xFFFFFFFFu)
        return QEL_E_TOOLARGE;

    out.clear();
    out.reserve(static_cast<size_t>(fileSize));
    out.push_back('B');
    out.push_back('M');
    PutLE<DWORD>(out, static_cast<DWORD>(fileSize));
    PutLE<DWORD>(out, 0);
    PutLE<DWORD>(out, static_cast<DWORD>(offBits));

    PutLE<DWORD>(out, headerSize);
    PutLE<LONG>(out, src.Width());
    PutLE<LONG>(out, src.Height());
    PutLE<WORD>(out, 1);
    PutLE<WORD>(out, dib->biBitCount);
    PutLE<DWORD>(out, v4 ? BI_BITFIELDS : dib->biCompression);
    PutLE<DWORD>(out, static_cast<DWORD>(imageBytes));
    PutLE<LONG>(out, dib->biXPelsPerMeter);
    PutLE<LONG>(out, dib->biYPelsPerMeter);
    PutLE<DWORD>(out, src.IsPalette() ? static_cast<DWORD>(src.PaletteCount()) : 0);
    PutLE<DWORD>(out, 0);
    if (v4) {
        for (DWORD mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
            PutLE<DWORD>(out, mask);
        PutLE<DWORD>(out, kSrgb);
        // 40 fixed bytes, 16 of masks, 4 of colour space and these 48 make up the 108 of the
        // header.
        out.insert(out.end(), 36 + 12, 0); // end points and gammas, unused for sRGB
    }
    const BYTE* afterHeader = reinterpret_cast<const BYTE*>(dib) + dib->biSize;
    out.insert(out.end(), afterHeader, afterHeader + maskBytes + paletteBytes);
    if (src.IsPalette()) {
        // Palette entries go out with a zero fourth byte, whatever the image held there.
        for (size_t i = 0; i < paletteBytes; i += 4)
            out[out.size() - paletteBytes + i + 3] = 0;
    }
    // Rows go out in stored order with their padding, matching the positive height written above.
    const BYTE* rows = GetDibImageBits(dib);
    for (int y = 0; y < src.Height(); ++y) {
        out.insert(out.end(), rows + size_t(y) * stride, rows + size_t(y + 1) * stride);
        progress.ReportRow(y, src.Height());
    }
    return QEL_OK;
}

} // namespace QelImageIO
