/*
 * Turns icon and cursor bytes into a colour image with a mask or alpha, and writes one such image
 * back as a file. LoadIcon calls DecodeIconFile, which has Probe size up each directory entry,
 * keeps a single winner and decodes only that one, as PNG or through DecodeBitmapEntry; if that
 * decoding fails, no other entry is tried. SaveIcon goes through EncodeIconFile, which checks its
 * sources before it appends anything to the output. Both directions rely on the bitmap header's
 * height counting the colour rows and the mask rows together.
 */
#include "qel/imageio/codecs/IconCodec.h"

#include "qel/imageio/QelImageFormat.h"
#include "qel/imageio/codecs/DibDecode.h"
#include "qel/imageio/codecs/PngCodec.h"
#include "qel/imageio/detail/DibSource.h"
#include "qel/imageio/detail/Limits.h"
#include "qel/imageio/detail/PackOutput.h"
#include "qel/imageio/formats/ByteReader.h"

#include <algorithm>
#include <cstring>

namespace QelImageIO {

namespace {

using QelFormats::ByteReader;
using QelFormats::PutLE;

constexpr size_t kDirHeaderSize = 6;
constexpr size_t kEntrySize = 16;

// A candidate from the directory. The data pointer borrows from the caller's file buffer, so an
// Entry must not outlive it.
struct Entry {
    WORD hotX = 0, hotY = 0; // planes and bit count in an icon
    const BYTE* data = nullptr;
    size_t size = 0;
    // What the entry's own data declares.
    int64_t width = 0, height = 0;
    int bits = 0;
};

// Reads the size and depth an entry's data declares; false when it declares none we can use.
bool Probe(Entry& e) {
    if (IsPngSignature(e.data, e.size)) {
        ByteReader in(e.data, e.size);
        uint32_t length = 0, type = 0, w = 0, h = 0;
        if (!in.Skip(8) || !in.BE(length) || !in.BE(type) || !in.BE(w) || !in.BE(h))
            return false;
        // Every PNG entry ranks as 32 bits deep, whatever depth it declares, so it beats a
        // shallower bitmap of the same size.
        e.width = w, e.height = h, e.bits = 32;
        return AdmitsSize(e.width, e.height);
    }
    ByteReader in(e.data, e.size);
    DWORD headerSize = 0;
    LONG w = 0, h = 0;
    WORD planes = 0, bits = 0;
    if (!in.LE(headerSize) || headerSize < sizeof(BITMAPINFOHEADER) || !in.LE(w) || !in.LE(h) ||
        !in.LE(planes) || !in.LE(bits))
        return false;
    // Only the header is read here; whether the pixels are really present is left to
    // DecodeBitmapEntry. A stored height of 64 means an image 32 rows high.
    e.width = w, e.height = h / 2, e.bits = bits;
    return AdmitsSize(e.width, e.height);
}

QELRESULT DecodeBitmapEntry(const Entry& e, CLoadContext& ctx, IconImage& out) {
    ByteReader in(e.data, e.size);
    DibLayout layout;
    QELRESULT r = ReadDibHeader(in, layout);
    if (r != QEL_OK)
        return r;
    // The stored height covers the colour rows and the AND mask rows.
    if (layout.headerSize < sizeof(BITMAPINFOHEADER) || layout.topDown ||
        layout.compression != BI_RGB || layout.height < 2)
        return QEL_E_BADFORMAT;
    // Halved before any size is computed, so that the decoder reads the colour rows alone. The
    // check for at least 2 above keeps one row or more.
    layout.height /= 2;
    const BYTE* pixels = e.data + in.Pos();
    const size_t available = e.size - in.Pos();
    const uint64_t colourBytes =
        uint64_t(GetDibStride(layout.width, layout.bitCount)) * uint64_t(layout.height);
    const uint64_t maskStride = uint64_t(GetDibStride(layout.width, 1));
    const uint64_t maskBytes = maskStride * uint64_t(layout.height);
    // The mask follows the colour rows directly. A 32 x 32 image at 4 bits has 16 x 32 = 512
    // colour bytes and 4 x 32 = 128 mask bytes, so 640 must remain. Only 32-bit entries may lack
    // the mask, which makes andBits readable for every other depth further down.
    const bool hasMask = available >= colourBytes + maskBytes;
    if (!hasMask && layout.bitCount != 32)
        return QEL_E_BADFORMAT;

    DibPtr colour;
    if ((r = DecodeDibPixels(layout, pixels, available, ctx, colour)) != QEL_OK)
        return r;
    const BYTE* andBits = pixels + colourBytes;
    if (layout.bitCount == 32) {
        // Old 32-bit icons leave alpha at zero and rely on the AND mask.
        bool anyAlpha = false;
        // Rows of 32 bits have no padding, so every fourth byte from the third on is an alpha
        // byte. One that is not zero is enough to keep the alpha as stored.
        for (uint64_t i = 3; i < colourBytes && !anyAlpha; i += 4)
            anyAlpha = pixels[i] != 0;
        if (!anyAlpha && hasMask) {
            for (int64_t y = 0; y < layout.height; ++y) {
                // The file stores the mask bottom-up, so image row 0 is the last mask row.
                const BYTE* m = andBits + maskStride * uint64_t(layout.height - 1 - y);
                BYTE* row = GetDibRow(colour.get(), static_cast<int>(y));
                // The leftmost pixel is the highest bit: x = 10 reads bit 5 of byte 1. A set bit
                // means transparent, hence alpha 0.
                for (int64_t x = 0; x < layout.width; ++x)
                    row[4 * x + 3] = (m[x >> 3] >> (7 - (x & 7))) & 1 ? 0 : 255;
            }
        }
        out.colour = std::move(colour);
        return QEL_OK;
    }
    DibPtr mask = ctx.NewMask(layout.width, layout.height, r);
    if (!mask)
        return r;
    // Copied whole without flipping, since the mask rows are bottom-up and padded to the same
    // stride on both sides.
    std::memcpy(GetDibImageBits(mask.get()), andBits, static_cast<size_t>(maskBytes));
    out.colour = std::move(colour);
    out.mask = std::move(mask);
    return QEL_OK;
}

} // namespace

QELRESULT DecodeIconFile(const BYTE* data, size_t size, CLoadContext& ctx, IconImage& out) {
    ByteReader in(data, size);
    WORD reserved = 0, type = 0, count = 0;
    if (!in.LE(reserved) || !in.LE(type) || !in.LE(count) || reserved != 0 ||
        (type != 1 && type != 2) || count == 0)
        return QEL_E_BADFORMAT;
    // With the whole directory known to be present (3 entries need 48 bytes), the reads in the
    // loop below can go unchecked.
    if (in.Remaining() < size_t(count) * kEntrySize)
        return QEL_E_BADFORMAT;

    Entry best;
    bool found = false;
    for (WORD i = 0; i < count; ++i) {
        BYTE w = 0, h = 0, colors = 0, zero = 0;
        Entry e;
        DWORD bytes = 0, offset = 0;
        in.LE(w), in.LE(h), in.LE(colors), in.LE(zero);
        in.LE(e.hotX), in.LE(e.hotY), in.LE(bytes), in.LE(offset);
        // An entry's data must start inside the file; a size running past the end is cut.
        if (offset < kDirHeaderSize || offset >= size || bytes == 0)
            continue;
        e.data = data + offset;
        e.size = std::min<size_t>(bytes, size - offset);
        if (!Probe(e))
            continue;
        // With 32 x 32 at 4 bits followed by 32 x 32 at 32 bits, the second wins; on a full tie
        // the earlier entry stays.
        const bool larger = e.width * e.height > best.width * best.height ||
                            (e.width * e.height == best.width * best.height && e.bits > best.bits);
        if (!found || larger) {
            best = e;
            found = true;
        }
    }
    if (!found)
        return QEL_E_BADFORMAT;

    out.cursor = type == 2;
    // In an icon these two fields hold planes and bit count, so they must not pass for a hot spot.
    out.hotX = out.cursor ? best.hotX : 0;
    out.hotY = out.cursor ? best.hotY : 0;
    if (IsPngSignature(best.data, best.size))
        return DecodePng(best.data, best.size, ctx, out.colour);
    return DecodeBitmapEntry(best, ctx, out);
}

QELRESULT LoadIcon(const BYTE* data, size_t size, CQelImageInfoPack& pack, CLoadContext& ctx) {
    IconImage image;
    const QELRESULT r = DecodeIconFile(data, size, ctx, image);
    if (r != QEL_OK)
        return r;
    SetStillImage(pack, std::move(image.colour), std::move(image.mask));
    // The low word is x and the high word y: a hot spot of (3, 5) gives 0x00050003. For an icon
    // the option word is left alone.
    if (image.cursor)
        pack.m_dwOption = DWORD(image.hotX) | (DWORD(image.hotY) << 16);
    return QEL_OK;
}

QELRESULT EncodeIconFile(const BITMAPINFOHEADER* colourDib, const BITMAPINFOHEADER* maskDib,
                         bool cursor, LONG hotX, LONG hotY, std::vector<BYTE>& out,
                         CProgressReporter& progress) {
    CDibSource colour, mask;
    QELRESULT r = colour.Attach(colourDib);
    if (r != QEL_OK)
        return r;
    if (maskDib &&
        ((r = mask.Attach(maskDib)) != QEL_OK || (r = CheckMask(colour, mask)) != QEL_OK))
        return r;
    const int width = colour.Width(), height = colour.Height();
    // 16-bit images are written at 24 bits; the others at their own depth.
    const int bits = colour.BitCount() == 16 ? 24 : colour.BitCount();
    // The colour table is always written in full for its depth, 16 entries at 4 bits, and the
    // sizes below count on that.
    const int paletteCount = bits <= 8 ? 1 << bits : 0;
    const size_t stride = static_cast<size_t>(GetDibStride(width, bits));
    const size_t maskStride = static_cast<size_t>(GetDibStride(width, 1));
    const size_t imageBytes = (stride + maskStride) * size_t(height);
    // For 32 x 32 at 32 bits: (128 + 4) x 32 = 4224 image bytes, plus the 40-byte header, gives
    // 4264.
    const size_t dataBytes = sizeof(BITMAPINFOHEADER) + size_t(paletteCount) * 4 + imageBytes;
    if (dataBytes > 0xFFFFFFFFu - 64)
        return QEL_E_TOOLARGE;

    const size_t start = out.size();
    out.reserve(start + kDirHeaderSize + kEntrySize + dataBytes);
    PutLE<WORD>(out, 0);
    PutLE<WORD>(out, cursor ? 2 : 1);
    PutLE<WORD>(out, 1);
    // The directory holds sizes up to 256 (as 0); larger images rely on their own header.
    out.push_back(static_cast<BYTE>(width >= 256 ? 0 : width));
    out.push_back(static_cast<BYTE>(height >= 256 ? 0 : height));
    // The count of 256 at 8 bits does not fit a byte and is written as 0.
    out.push_back(static_cast<BYTE>(bits < 8 ? paletteCount : 0));
    out.push_back(0);
    PutLE<WORD>(out, cursor ? static_cast<WORD>(std::clamp<LONG>(hotX, 0, 0xFFFF)) : 1);
    PutLE<WORD>(out, cursor ? static_cast<WORD>(std::clamp<LONG>(hotY, 0, 0xFFFF))
                            : static_cast<WORD>(bits));
    PutLE<DWORD>(out, static_cast<DWORD>(dataBytes));
    // The offset, 22, counts from the start of this icon file and not from the start of out, which
    // may already hold other bytes.
    PutLE<DWORD>(out, static_cast<DWORD>(kDirHeaderSize + kEntrySize));

    PutLE<DWORD>(out, sizeof(BITMAPINFOHEADER));
    PutLE<LONG>(out, width);
    PutLE<LONG>(out, height * 2);
    PutLE<WORD>(out, 1);
    PutLE<WORD>(out, static_cast<WORD>(bits));
    PutLE<DWORD>(out, BI_RGB);
    PutLE<DWORD>(out, static_cast<DWORD>(imageBytes));
    // Resolution and colour counts; zero colours used means a full table for the depth.
    for (int i = 0; i < 4; ++i)
        PutLE<DWORD>(out, 0);
    for (int i = 0; i < paletteCount; ++i) {
        const RGBQUAD c = colour.PaletteEntry(i);
        out.insert(out.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
    }

    // Colour rows, bottom-up. A 32-bit image without transparency of its own takes the mask
    // as alpha, since readers of 32-bit icons look at alpha only.
    const bool alphaFromMask = bits == 32 && maskDib && !colour.HasTransparency();
    std::vector<BYTE> bgra(size_t(width) * 4);
    for (int y = height - 1; y >= 0; --y) {
        const size_t at = out.size();
        if (bits == colour.BitCount()) {
            out.insert(out.end(), colour.Row(y), colour.Row(y) + stride);
        } else {
            colour.ReadBgra(y, bgra.data());
            // The zero fill also supplies the row padding: 3 pixels at 24 bits take 9 bytes of a
            // 12-byte row.
            out.resize(at + stride, 0);
            for (int x = 0; x < width; ++x)
                std::memcpy(&out[at + 3 * size_t(x)], &bgra[4 * size_t(x)], 3);
        }
        if (alphaFromMask)
            for (int x = 0; x < width; ++x)
                out[at + 4 * size_t(x) + 3] = mask.Bit(x, y) ? 0 : 255;
        progress.ReportRow(height - 1 - y, height);
    }
    // AND mask rows, bottom-up: the given mask, or for 32 bits where alpha is 0.
    for (int y = height - 1; y >= 0; --y) {
        const size_t at = out.size();
        // Rows start as all zero, which is opaque, and stay so when there is neither a mask nor a
        // 32-bit image.
        out.resize(at + maskStride, 0);
        if (maskDib) {
            std::memcpy(&out[at], mask.Row(y), maskStride);
        } else if (bits == 32) {
            const BYTE* row = colour.Row(y);
            for (int x = 0; x < width; ++x)
                if (row[4 * x + 3] == 0)
                    out[at + (x >> 3)] |= static_cast<BYTE>(0x80 >> (x & 7));
        }
    }
    return QEL_OK;
}

QELRESULT SaveIcon(const CQelImageInfoPack& pack, std::vector<BYTE>& out,
                   CProgressReporter& progress) {
    // EncodeIconFile appends, so earlier contents have to go first.
    out.clear();
    return EncodeIconFile(pack.m_pDib, pack.m_pMask, pack.m_nFormat == QEL_FORMAT_CUR, pack.m_nLeft,
                          pack.m_nTop, out, progress);
}

} // namespace QelImageIO
