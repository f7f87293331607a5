/*
 * Checks an embedded bitmap's header against the bytes at hand, then expands its pixels to opaque
 * 32-bit rows. ReadLayout finds the masks, the colour table and the end of the header data;
 * DecodeMetaDib relies on those checks when it indexes colours and rows. DecodePackedMetaDib uses
 * the same layout to find where the rows begin, then passes both parts on. The output is charged
 * to the lease before it is allocated.
 */
#include "qel/imageio/formats/MetaDib.h"

#include "qel/imageio/formats/ByteReader.h"

#include <cstdlib>

namespace QelFormats {

namespace {

constexpr DWORD kInfoHeaderSize = 40;

// Filled by ReadLayout and meaningful only when that returns true; offsets count from the start of
// info.
struct DibLayout {
    LONG width = 0, height = 0;
    WORD bitCount = 0;
    DWORD compression = 0, colorsUsed = 0;
    DWORD masks[3] = {};
    size_t colorsAt = 0; // offset of the colour table in info
    size_t colorCount = 0;
    size_t infoBytes = 0; // header, masks and colours
};

bool ReadLayout(const BYTE* info, size_t infoSize, DibLayout& d) {
    ByteReader in(info, infoSize);
    DWORD headerSize = 0, sizeImage = 0, clrImportant = 0;
    WORD planes = 0;
    LONG ppm = 0;
    // The reads follow the header's field order, so none can be dropped: image size, resolution
    // and important colours are read just to step over them.
    if (!in.LE(headerSize) || headerSize < kInfoHeaderSize || headerSize > infoSize ||
        !in.LE(d.width) || !in.LE(d.height) || !in.LE(planes) || !in.LE(d.bitCount) ||
        !in.LE(d.compression) || !in.LE(sizeImage) || !in.LE(ppm) || !in.LE(ppm) ||
        !in.LE(d.colorsUsed) || !in.LE(clrImportant))
        return false;
    if (planes != 1)
        return false;
    size_t at = headerSize;
    if (d.compression == BI_BITFIELDS) {
        if (d.bitCount != 16 && d.bitCount != 32)
            return false;
        // Masks follow a plain header and are part of the larger headers.
        ByteReader masks(info, infoSize);
        // The masks sit at offset 40 in both cases. After a 40-byte header they are extra data, so
        // the colours start at 52; a larger header already contains them.
        if (!masks.Seek(kInfoHeaderSize))
            return false;
        for (DWORD& m : d.masks)
            if (!masks.LE(m))
                return false;
        if (headerSize == kInfoHeaderSize)
            at += 12;
        // An empty mask would leave a channel without bits, and overlapping masks would mix two
        // channels.
        if (!d.masks[0] || !d.masks[1] || !d.masks[2] || (d.masks[0] & d.masks[1]) ||
            (d.masks[1] & d.masks[2]) || (d.masks[0] & d.masks[2]))
            return false;
    } else if (d.compression != BI_RGB) {
        return false;
    }
    switch (d.bitCount) {
    case 1:
    case 4:
    case 8:
        // Zero means a full table, 256 entries at 8 bits. A count above what the depth can index
        // is refused, which also keeps the size sum below small.
        d.colorCount = d.colorsUsed ? d.colorsUsed : (size_t(1) << d.bitCount);
        if (d.colorCount > (size_t(1) << d.bitCount))
            return false;
        break;
    case 16:
    case 24:
    case 32:
        d.colorCount = 0;
        break;
    default:
        return false;
    }
    d.colorsAt = at;
    // Four bytes per colour: a 40-byte header with 256 colours takes 40 + 1024 = 1064 bytes.
    d.infoBytes = at + d.colorCount * 4;
    return d.infoBytes <= infoSize;
}

// Brings a channel of the given bit width to 0..255. Wide channels keep their top 8 bits; narrow
// ones are scaled with rounding, so 5-bit 16 gives (16 * 255 + 15) / 31 = 132 and 31 gives 255.
BYTE Scale(DWORD v, int width) {
    if (width <= 0)
        return 0;
    if (width >= 8)
        return static_cast<BYTE>(v >> (width - 8));
    return static_cast<BYTE>((v * 255 + ((1u << width) - 1) / 2) / ((1u << width) - 1));
}

} // namespace

DibPtr DecodeMetaDib(const BYTE* info, size_t infoSize, const BYTE* bits, size_t bitsSize,
                     const DecodeLimits& limits, CQelBudgetLease& lease) {
    DibLayout d;
    if (!info || !bits || !ReadLayout(info, infoSize, d))
        return nullptr;
    const int64_t width = d.width;
    // Widened first, as the lowest 32-bit height has no positive 32-bit counterpart.
    const int64_t height = std::llabs(int64_t(d.height));
    if (!limits.Admits(width, height))
        return nullptr;
    const int64_t stride = GetDibStride(width, d.bitCount);
    // Every row must be present in full, because the loop below reads rows without further checks.
    if (stride <= 0 || uint64_t(stride) * uint64_t(height) > bitsSize)
        return nullptr;
    const bool topDown = d.height < 0;

    const uint64_t bytes =
        uint64_t(GetDibStride(width, 32)) * uint64_t(height) + sizeof(BITMAPINFOHEADER);
    if (!lease.Take(limits.budget, bytes))
        return nullptr;
    DibPtr out(CreateDibImage(static_cast<int>(width), static_cast<int>(height), 32, 0));
    if (!out)
        return nullptr;
    // 5-5-5 is the layout of 16-bit pixels without masks; the other cases replace it.
    DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (d.compression == BI_BITFIELDS)
        std::copy(std::begin(d.masks), std::end(d.masks), masks);
    else if (d.bitCount == 32)
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    int shift[3], bitWidth[3];
    for (int c = 0; c < 3; ++c)
        GetBitFieldShift(masks[c], shift[c], bitWidth[c]);
    const BYTE* colors = info + d.colorsAt;

    for (int64_t y = 0; y < height; ++y) {
        // y counts from the top, while a bottom-up bitmap stores its lowest row first: at height
        // 10, y 0 reads stored row 9.
        const BYTE* src = bits + size_t(topDown ? y : height - 1 - y) * size_t(stride);
        BYTE* dst = GetDibRow(out.get(), static_cast<int>(y));
        for (int64_t x = 0; x < width; ++x, dst += 4) {
            BYTE r = 0, g = 0, b = 0;
            if (d.bitCount <= 8) {
                const size_t bit = size_t(x) * d.bitCount;
                // The leftmost pixel is in the highest bits. At 4 bits, x 2 starts at bit 8 and
                // shifts by 4, while x 3 starts at bit 12 and shifts by 0.
                const int shiftIn = 8 - d.bitCount - int(bit % 8);
                const size_t index = (src[bit / 8] >> shiftIn) & ((1u << d.bitCount) - 1);
                // An index beyond a shortened colour table leaves the pixel black instead of
                // reading past the table.
                if (index < d.colorCount) {
                    b = colors[index * 4];
                    g = colors[index * 4 + 1];
                    r = colors[index * 4 + 2];
                }
            } else if (d.bitCount == 24) {
                b = src[x * 3];
                g = src[x * 3 + 1];
                r = src[x * 3 + 2];
            } else {
                const DWORD v = d.bitCount == 16 ? DWORD(DecodeLE<WORD>(src + x * 2))
                                                 : DecodeLE<DWORD>(src + x * 4);
                r = Scale((v & masks[0]) >> shift[0], bitWidth[0]);
                g = Scale((v & masks[1]) >> shift[1], bitWidth[1]);
                b = Scale((v & masks[2]) >> shift[2], bitWidth[2]);
            }
            dst[0] = b;
            dst[1] = g;
            dst[2] = r;
            // Always opaque; a fourth byte in 32-bit source pixels is not taken as alpha.
            dst[3] = 255;
        }
    }
    return out;
}

DibPtr DecodePackedMetaDib(const BYTE* block, size_t size, const DecodeLimits& limits,
                           CQelBudgetLease& lease) {
    DibLayout d;
    if (!block || !ReadLayout(block, size, d))
        return nullptr;
    // ReadLayout has ensured infoBytes <= size, so the subtraction cannot wrap. The header is
    // parsed again inside, with infoBytes as its exact size.
    return DecodeMetaDib(block, d.infoBytes, block + d.infoBytes, size - d.infoBytes, limits,
                         lease);
}

} // namespace QelFormats
