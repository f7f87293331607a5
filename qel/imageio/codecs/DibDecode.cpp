/*
 * Parses a bitmap header into a DibLayout and decodes pixel rows by it. ReadDibHeader does the
 * checking that DecodeDibPixels depends on: a positive, admitted size, a known depth, usable masks
 * and a palette no larger than the depth can index, so only a layout it accepted may be decoded.
 * DecodeDibPixels first makes sure the data holds enough, then makes the image, and hands it over
 * only on success. Run-length data goes through DecodeRle twice, once as a check and once to
 * paint; other rows are copied or unpacked through the masks.
 */
#include "qel/imageio/codecs/DibDecode.h"

#include "qel/imageio/detail/Limits.h"

#include <cstring>

namespace QelImageIO {

namespace {

using QelFormats::ByteReader;

// Shifts the lowest set bit down to bit 0; a mask without gaps is then 2^n - 1 and shares no bit
// with its successor. 0x03E0 becomes 0x1F, and 0x1F & 0x20 is 0, while 0x05 & 0x06 is 4 and fails.
// Zero is refused first, as the loop would not end on it.
bool IsContiguous(DWORD mask) {
    if (mask == 0)
        return false;
    while (!(mask & 1))
        mask >>= 1;
    return (mask & (mask + 1)) == 0;
}

// Colour masks must be set, contiguous, inside the pixel and apart from each other.
bool ValidMasks(const DWORD masks[4], int bitCount) {
    // A 16-bit pixel has no bits above 0xFFFF, so a mask reaching there could not match any data.
    const uint64_t limit = bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    DWORD seen = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == 3 && masks[3] == 0)
            break;
        if (!IsContiguous(masks[i]) || masks[i] > limit || (seen & masks[i]))
            return false;
        // Bits already claimed are gathered here, so a later mask sharing one of them fails the
        // test above.
        seen |= masks[i];
    }
    return true;
}

// Scales a field of width bits to 0..255. Wide fields drop their low bits: 1023 in 10 bits gives
// 255. Narrow ones are rounded: 16 in 5 bits gives (4080 + 15) / 31 = 132. Width must be at least
// 1, since a zero width makes max 0 and divides by it; DecodeDibPixels expands alpha only where an
// alpha mask exists.
BYTE Expand(DWORD value, int width) {
    if (width >= 8)
        return static_cast<BYTE>(value >> (width - 8));
    const DWORD max = (DWORD(1) << width) - 1;
    return static_cast<BYTE>((value * 255 + max / 2) / max);
}

void CopyPalette(const DibLayout& layout, BITMAPINFOHEADER* dib) {
    // The palette sits right behind the header in memory, so the image must have been made at the
    // layout's own bit count for the entries to fit.
    RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(dib + 1);
    for (size_t i = 0; i < layout.palette.size(); ++i) {
        palette[i] = layout.palette[i];
        palette[i].rgbReserved = 0;
    }
}

// Stores one palette index in a 4- or 8-bit stored row.
void PutIndex(BYTE* row, int bits, int64_t x, BYTE value) {
    if (bits == 8) {
        row[x] = value;
    } else {
        // Two pixels share a byte, the even one in the high half, and the other half is kept.
        // Index 5 at x = 3 changes only the low half of byte 1.
        BYTE& b = row[x >> 1];
        b = (x & 1) ? static_cast<BYTE>((b & 0xF0) | (value & 0x0F))
                    : static_cast<BYTE>((b & 0x0F) | (value << 4));
    }
}

// Run-length coded rows, bottom-up. Runs, absolute groups and deltas reaching outside the
// image are cut at its edge; the data must reach the end-of-bitmap code or the last row. Without
// an image, only checks that it does.
QELRESULT DecodeRle(const DibLayout& layout, const BYTE* data, size_t size, BITMAPINFOHEADER* dib,
                    CProgressReporter* progress) {
    const bool rle8 = layout.compression == BI_RLE8;
    const int bits = rle8 ? 8 : 4;
    const int64_t width = layout.width, height = layout.height;
    const size_t stride = static_cast<size_t>(GetDibStride(width, bits));
    BYTE* rows = dib ? GetDibImageBits(dib) : nullptr;
    int64_t x = 0, y = 0; // y counts stored rows from the bottom
    size_t pos = 0;
    auto put = [&](BYTE value) {
        // Only the store is conditional; the position moves on regardless, so a pass without an
        // image follows the same codes in the same way.
        if (rows && x < width && y < height)
            PutIndex(rows + static_cast<size_t>(y) * stride, bits, x, value);
        ++x;
    };
    // Filling a row does not move y; only an end-of-line code or a delta does. Each advance of pos
    // is checked against the size first, so size - pos cannot wrap.
    while (y < height) {
        if (size - pos < 2)
            return QEL_E_BADFORMAT;
        const BYTE count = data[pos], code = data[pos + 1];
        pos += 2;
        if (count > 0) {
            // RLE4 runs alternate the two halves of the code, high half first: count 3 with code
            // 0x12 gives 1, 2, 1.
            for (int i = 0; i < count && x < width; ++i)
                put(rle8 ? code : (i & 1) ? code & 0x0F : code >> 4);
            continue;
        }
        if (code == 0) { // end of line
            x = 0;
            ++y;
            if (progress)
                progress->ReportRow(y - 1, height);
        } else if (code == 1) { // end of bitmap
            return QEL_OK;
        } else if (code == 2) { // delta
            if (size - pos < 2)
                return QEL_E_BADFORMAT;
            // A delta may leave the image. Past the last row it ends the loop; past the right
            // edge, pixels are dropped until an end-of-line code resets x.
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
        } else { // absolute group, padded to a 16-bit boundary
            const size_t bytes = rle8 ? code : (code + 1) / 2;
            // Five RLE4 pixels take 3 bytes and are padded to 4. The whole group is skipped even
            // when its pixels are cut at the edge, so that pos lands on the next code.
            const size_t padded = (bytes + 1) & ~size_t(1);
            if (size - pos < padded)
                return QEL_E_BADFORMAT;
            const BYTE* group = data + pos;
            for (int i = 0; i < code && x < width; ++i)
                put(rle8 ? group[i] : (i & 1) ? group[i / 2] & 0x0F : group[i / 2] >> 4);
            pos += padded;
        }
    }
    return QEL_OK;
}

} // namespace

QELRESULT ReadDibHeader(ByteReader& in, DibLayout& layout) {
    const size_t start = in.Pos();
    DWORD size = 0;
    if (!in.LE(size))
        return QEL_E_BADFORMAT;
    // Starts from defaults, so that nothing from an earlier use of the layout survives, such as
    // masks this header does not have.
    layout = DibLayout{};
    layout.headerSize = size;
    bool core = false;
    if (size == 12) {
        WORD w = 0, h = 0, planes = 0, bits = 0;
        if (!in.LE(w) || !in.LE(h) || !in.LE(planes) || !in.LE(bits))
            return QEL_E_BADFORMAT;
        layout.width = w;
        layout.height = h;
        layout.bitCount = bits;
        core = true;
    } else if (size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124) {
        LONG w = 0, h = 0;
        WORD planes = 0, bits = 0;
        DWORD skip = 0;
        if (!in.LE(w) || !in.LE(h) || !in.LE(planes) || !in.LE(bits) ||
            !in.LE(layout.compression) || !in.LE(skip) || !in.LE(skip) || !in.LE(skip) ||
            !in.LE(layout.colorsUsed) || !in.LE(skip))
            return QEL_E_BADFORMAT;
        layout.width = w;
        layout.height = h;
        layout.bitCount = bits;
        if (h < 0) {
            layout.topDown = true;
            // Negated in 64 bits, since the most negative LONG has no positive counterpart of its
            // own type.
            layout.height = -int64_t(h);
        }
        const bool masksInHeader = size >= 52 && size != 64;
        if (masksInHeader) {
            for (int i = 0; i < (size >= 56 ? 4 : 3); ++i)
                if (!in.LE(layout.masks[i]))
                    return QEL_E_BADFORMAT;
        }
        // Skips the fields not read here, measured from the header's start, so that the palette is
        // found whatever the header size.
        if (!in.Seek(start + size))
            return QEL_E_BADFORMAT;
        if (size == 64 && layout.compression > BI_RLE4)
            return QEL_E_UNSUPPORTED; // OS/2 Huffman and RLE24
        const DWORD c = layout.compression;
        if (c == 4 || c == 5)
            return QEL_E_UNSUPPORTED; // embedded JPEG or PNG
        if (c > BI_BITFIELDS && c != kBiAlphaBitfields)
            return QEL_E_BADFORMAT;
        // A 40-byte header has no room for masks, so they lie between it and the palette. The
        // longer headers that can get this far with bit fields hold theirs inside.
        if (size == 40 && (c == BI_BITFIELDS || c == kBiAlphaBitfields)) {
            for (int i = 0; i < (c == kBiAlphaBitfields ? 4 : 3); ++i)
                if (!in.LE(layout.masks[i]))
                    return QEL_E_BADFORMAT;
        }
    } else {
        return QEL_E_BADFORMAT;
    }

    const int bits = layout.bitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return QEL_E_BADFORMAT;
    if (layout.width <= 0 || layout.height <= 0)
        return QEL_E_BADFORMAT;
    if (!AdmitsSize(layout.width, layout.height))
        return QEL_E_TOOLARGE;

    const DWORD c = layout.compression;
    if ((c == BI_RLE8 && bits != 8) || (c == BI_RLE4 && bits != 4))
        return QEL_E_BADFORMAT;
    // DecodeRle fills rows from the bottom up only.
    if ((c == BI_RLE8 || c == BI_RLE4) && layout.topDown)
        return QEL_E_BADFORMAT;
    if (c == BI_BITFIELDS || c == kBiAlphaBitfields) {
        if (bits != 16 && bits != 32)
            return QEL_E_BADFORMAT;
        if (!ValidMasks(layout.masks, bits))
            return QEL_E_BADFORMAT;
        // An alpha mask counts by being set, whichever of the two bit-field compression values the
        // file uses.
        layout.explicitAlpha = layout.masks[3] != 0;
    } else if (bits == 16) {
        // Without bit fields the masks are fixed, 5 bits a colour here, and replace whatever a
        // longer header carried.
        layout.masks[0] = 0x7C00, layout.masks[1] = 0x03E0, layout.masks[2] = 0x001F;
        layout.masks[3] = 0;
    } else if (bits == 32) {
        layout.masks[0] = 0x00FF0000, layout.masks[1] = 0x0000FF00, layout.masks[2] = 0xFF;
        layout.masks[3] = 0;
    }

    // The palette: every entry a palette depth can index, or the count the header names.
    uint64_t entries = layout.colorsUsed;
    if (bits <= 8) {
        if (entries > (uint64_t(1) << bits))
            return QEL_E_BADFORMAT;
        if (entries == 0)
            entries = uint64_t(1) << bits;
    } else if (entries > 256) {
        return QEL_E_BADFORMAT;
    }
    const size_t entrySize = core ? 3 : 4;
    const BYTE* table = nullptr;
    // The table is read past even for depths that do not keep it, because the caller may take the
    // reader's position as the start of the pixels. A 4-bit core bitmap has 16 entries of 3 bytes,
    // 48 in all.
    if (!in.Take(entries * entrySize, table))
        return QEL_E_BADFORMAT;
    if (bits <= 8) {
        layout.palette.resize(static_cast<size_t>(entries));
        for (size_t i = 0; i < layout.palette.size(); ++i) {
            const BYTE* e = table + i * entrySize;
            layout.palette[i] = RGBQUAD{e[0], e[1], e[2], 0};
        }
    }
    return QEL_OK;
}

QELRESULT DecodeDibPixels(const DibLayout& layout, const BYTE* pixels, size_t available,
                          CLoadContext& ctx, DibPtr& out) {
    const int bits = layout.bitCount;
    const int64_t width = layout.width, height = layout.height;
    const bool bitfields =
        layout.compression == BI_BITFIELDS || layout.compression == kBiAlphaBitfields;
    int outBits = bits;
    if (bits == 16)
        outBits = layout.explicitAlpha ? 32 : 24;
    else if (bits == 32 && bitfields && !layout.explicitAlpha)
        outBits = 24;

    // The data must hold every row before the image is made: the rows themselves, or run-length
    // codes that reach the end.
    const bool rle = layout.compression == BI_RLE8 || layout.compression == BI_RLE4;
    const uint64_t stride = uint64_t(GetDibStride(width, bits));
    // The last row may lack its padding: 3 by 2 pixels at 24 bits need 12 + 9 = 21 bytes, not 24.
    const uint64_t needed = stride * uint64_t(height - 1) + (uint64_t(width) * bits + 7) / 8;
    if (rle ? DecodeRle(layout, pixels, available, nullptr, nullptr) != QEL_OK : available < needed)
        return QEL_E_BADFORMAT;

    QELRESULT error = QEL_OK;
    DibPtr dib = ctx.NewImage(width, height, outBits, error);
    if (!dib)
        return error;
    if (bits <= 8)
        CopyPalette(layout, dib.get());

    CProgressReporter& progress = ctx.Progress();
    if (rle) {
        const QELRESULT r = DecodeRle(layout, pixels, available, dib.get(), &progress);
        if (r != QEL_OK)
            return r;
        out = std::move(dib);
        return QEL_OK;
    }

    // With these masks a file pixel already has the image's byte order of blue, green, red, alpha,
    // so whole rows can be copied. Bit fields without an alpha mask still go pixel by pixel, since
    // their output has 24 bits.
    const bool standard32 = bits == 32 && layout.masks[0] == 0x00FF0000 &&
                            layout.masks[1] == 0x0000FF00 && layout.masks[2] == 0xFF &&
                            (layout.masks[3] == 0 || layout.masks[3] == 0xFF000000);
    const bool copyRows = bits <= 8 || bits == 24 || (standard32 && outBits == 32);
    int shift[4] = {}, widthOf[4] = {};
    for (int i = 0; i < 4; ++i)
        GetBitFieldShift(layout.masks[i], shift[i], widthOf[i]);

    bool anyAlpha = false;
    for (int64_t y = 0; y < height; ++y) {
        // Output row y counts from the top, so a bottom-up file is read from its last row
        // backwards: at height 4, y = 0 takes file row 3.
        const BYTE* src =
            pixels + stride * static_cast<uint64_t>(layout.topDown ? y : height - 1 - y);
        BYTE* dst = GetDibRow(dib.get(), static_cast<int>(y));
        if (copyRows) {
            std::memcpy(dst, src, static_cast<size_t>((uint64_t(width) * bits + 7) / 8));
        } else {
            const int inBytes = bits / 8, outBytes = outBits / 8;
            for (int64_t x = 0; x < width; ++x, src += inBytes, dst += outBytes) {
                // Only 16 and 32 bits get here, as the other depths are copied.
                const DWORD v = inBytes == 2 ? DecodeLE<WORD>(src) : DecodeLE<DWORD>(src);
                dst[2] = Expand((v & layout.masks[0]) >> shift[0], widthOf[0]);
                dst[1] = Expand((v & layout.masks[1]) >> shift[1], widthOf[1]);
                dst[0] = Expand((v & layout.masks[2]) >> shift[2], widthOf[2]);
                if (outBytes == 4)
                    dst[3] = Expand((v & layout.masks[3]) >> shift[3], widthOf[3]);
            }
        }
        // One nonzero alpha byte is enough to keep the channel, so the scan stops for good at the
        // first.
        if (outBits == 32 && !layout.explicitAlpha && !anyAlpha) {
            const BYTE* row = GetDibRow(dib.get(), static_cast<int>(y));
            for (int64_t x = 0; x < width && !anyAlpha; ++x)
                anyAlpha = row[4 * x + 3] != 0;
        }
        progress.ReportRow(y, height);
    }
    // Without an alpha mask the fourth byte only means alpha when somebody wrote one.
    if (outBits == 32 && !layout.explicitAlpha && !anyAlpha) {
        // Every alpha byte is zero here, which would make the whole image transparent, so all
        // become opaque.
        for (int64_t y = 0; y < height; ++y) {
            BYTE* row = GetDibRow(dib.get(), static_cast<int>(y));
            for (int64_t x = 0; x < width; ++x)
                row[4 * x + 3] = 255;
        }
    }
    out = std::move(dib);
    return QEL_OK;
}

} // namespace QelImageIO
