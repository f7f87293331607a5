/*
 * Reads and writes TGA images. Decoding checks the header, skips the image id, turns any colour
 * map into blue, green, red, alpha entries, then walks the pixel data twice: the first walk only
 * proves that every pixel is present and inside the map, and the second, after the image is
 * allocated, feeds PixelSink, which places each pixel by the file's origin corner. Encoding writes
 * a header and the rows from bottom to top, either as they are or through PutRlePackets.
 */
#include "qel/imageio/formats/TgaCodec.h"

#include "qel/imageio/formats/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace QelFormats {

namespace {

// kRleFlag is added to one of the three kinds: type 2 is raw true colour and type 10 the same in
// packets.
enum TgaType : BYTE {
    kColorMapped = 1,
    kTrueColor = 2,
    kGrey = 3,
    kRleFlag = 8,
};
constexpr BYTE kDescAlphaBits = 0x0F;
constexpr BYTE kDescRightToLeft = 0x10;
constexpr BYTE kDescTopDown = 0x20;

struct TgaHeader {
    BYTE idLength = 0, mapType = 0, type = 0;
    WORD mapFirst = 0, mapLength = 0;
    BYTE mapEntryBits = 0;
    WORD width = 0, height = 0;
    BYTE depth = 0, descriptor = 0;
};

// Copies the top bits into the low ones so that the range fills up: 31 gives 248 | 7 = 255, where
// a plain shift would stop at 248.
BYTE Expand5(unsigned v) {
    return static_cast<BYTE>((v << 3) | (v >> 2));
}

// One stored pixel or map entry of 15 to 32 bits to blue, green, red, alpha.
void DecodeColor(const BYTE* p, int bits, bool useAlpha, BYTE* out) {
    switch (bits) {
    case 15:
    case 16: {
        const unsigned v = p[0] | (p[1] << 8);
        out[0] = Expand5(v & 0x1F);
        out[1] = Expand5((v >> 5) & 0x1F);
        out[2] = Expand5((v >> 10) & 0x1F);
        // The top bit is alpha in 16-bit colours only, and only when the header declares alpha
        // bits; otherwise the pixel is opaque.
        out[3] = (bits == 16 && useAlpha && !(v & 0x8000)) ? 0 : 255;
        break;
    }
    case 24:
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = 255;
        break;
    default: // 32
        out[0] = p[0];
        out[1] = p[1];
        out[2] = p[2];
        out[3] = useAlpha ? p[3] : 255;
        break;
    }
}

// Turns file order into image position by counting the pixels it has stored. It keeps references,
// so the header, palette and image must outlive it, and the image must be allocated before the
// first Put.
class PixelSink {
public:
    PixelSink(const TgaHeader& h, const std::vector<BYTE>& palette, bool useAlpha,
              RasterImage& image)
        : m_h(h), m_palette(palette), m_useAlpha(useAlpha), m_image(image) {}

    // Stores the next pixel in file order; false for an index outside the map.
    bool Put(const BYTE* p) {
        // In a 4 x 3 image, pixel 2 lies in file row 0, column 2. With neither origin bit set it
        // goes to y = 2, x = 2; with kDescRightToLeft x becomes 1.
        const int fileRow = static_cast<int>(m_n / m_h.width);
        const int fileCol = static_cast<int>(m_n % m_h.width);
        const int y = (m_h.descriptor & kDescTopDown) ? fileRow : m_h.height - 1 - fileRow;
        const int x = (m_h.descriptor & kDescRightToLeft) ? m_h.width - 1 - fileCol : fileCol;
        BYTE* out = m_image.Row(y) + size_t(x) * 4;
        const BYTE type = m_h.type & ~kRleFlag;
        if (type == kGrey) {
            out[0] = out[1] = out[2] = p[0];
            out[3] = 255;
        } else if (type == kColorMapped) {
            // The palette starts at entry mapFirst: with mapFirst 16 and mapLength 8, indices 16
            // to 23 are accepted and 20 reads palette entry 4.
            if (p[0] < m_h.mapFirst || p[0] - m_h.mapFirst >= m_h.mapLength)
                return false;
            std::memcpy(out, m_palette.data() + size_t(p[0] - m_h.mapFirst) * 4, 4);
        } else {
            DecodeColor(p, m_h.depth, m_useAlpha, out);
        }
        ++m_n;
        return true;
    }

private:
    const TgaHeader& m_h;
    const std::vector<BYTE>& m_palette;
    bool m_useAlpha;
    RasterImage& m_image;
    uint64_t m_n = 0;
};

// Walks the count pixels of the data, raw or in run-length packets, handing each to put (which
// may refuse it); false when the data ends first or a pixel is refused.
template <class Put>
bool WalkPixels(ByteReader& in, bool rle, int pixelBytes, uint64_t count, Put put) {
    uint64_t done = 0;
    while (done < count) {
        BYTE packet = 0;
        uint64_t n = 1;
        bool repeat = false;
        if (rle) {
            if (!in.LE(packet))
                return false;
            // The low seven bits hold the count less one and the top bit marks a run: 0x83 is one
            // pixel used four times, 0x03 four pixels in a row. A packet may cross the end of a
            // row, but not the end of the image.
            n = (packet & 0x7F) + 1u;
            repeat = (packet & 0x80) != 0;
            if (n > count - done)
                return false;
        } else {
            n = count;
        }
        const BYTE* p = nullptr;
        if (!in.Take(repeat ? pixelBytes : n * pixelBytes, p))
            return false;
        for (uint64_t i = 0; i < n; ++i)
            if (!put(repeat ? p : p + i * pixelBytes))
                return false;
        done += n;
    }
    return true;
}

// Malformed headers are told apart before unsupported depths and sizes above the limits. The range
// test and the 0x0B mask together let only types 1, 2, 3, 9, 10 and 11 pass. A true-colour or grey
// file may still carry a map.
FormatResult CheckHeader(const TgaHeader& h, const DecodeLimits& limits) {
    const BYTE type = h.type & ~kRleFlag;
    if (h.mapType > 1 || type < kColorMapped || type > kGrey || (h.type & ~0x0B) != 0)
        return FormatResult::malformed;
    if (h.mapType == 1 && h.mapEntryBits != 15 && h.mapEntryBits != 16 && h.mapEntryBits != 24 &&
        h.mapEntryBits != 32)
        return FormatResult::malformed;
    if (h.width == 0 || h.height == 0)
        return FormatResult::malformed;
    if (type == kColorMapped && (h.mapType != 1 || h.mapLength == 0))
        return FormatResult::malformed;
    const bool depthOk = type == kTrueColor
                             ? (h.depth == 15 || h.depth == 16 || h.depth == 24 || h.depth == 32)
                             : h.depth == 8;
    if (!depthOk)
        return FormatResult::unsupported;
    if (!limits.Admits(h.width, h.height))
        return FormatResult::tooLarge;
    return FormatResult::ok;
}

} // namespace

FormatResult DecodeTga(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits) {
    image.Clear();
    ByteReader in(data, size);
    TgaHeader h;
    WORD origin = 0;
    if (!in.LE(h.idLength) || !in.LE(h.mapType) || !in.LE(h.type) || !in.LE(h.mapFirst) ||
        !in.LE(h.mapLength) || !in.LE(h.mapEntryBits) || !in.LE(origin) || !in.LE(origin) ||
        !in.LE(h.width) || !in.LE(h.height) || !in.LE(h.depth) || !in.LE(h.descriptor))
        return FormatResult::malformed;
    if (FormatResult r = CheckHeader(h, limits); r != FormatResult::ok)
        return r;
    const bool useAlpha = (h.descriptor & kDescAlphaBits) != 0;
    const bool rle = (h.type & kRleFlag) != 0;
    const int pixelBytes = (h.depth + 7) / 8;
    const uint64_t count = uint64_t(h.width) * h.height;

    try {
        std::vector<BYTE> palette;
        if (!in.Skip(h.idLength))
            return FormatResult::malformed;
        if (h.mapType == 1) {
            const int entryBytes = (h.mapEntryBits + 7) / 8;
            const BYTE* map = nullptr;
            if (!in.Take(uint64_t(h.mapLength) * entryBytes, map))
                return FormatResult::malformed;
            palette.resize(size_t(h.mapLength) * 4);
            for (size_t i = 0; i < h.mapLength; ++i)
                DecodeColor(map + i * entryBytes, h.mapEntryBits, useAlpha, &palette[i * 4]);
        }
        // A packet of 1 + pixelBytes bytes gives at most 128 pixels.
        const uint64_t maxPixels =
            rle ? in.Remaining() / (1 + pixelBytes) * 128 : in.Remaining() / pixelBytes;
        // A quick refusal of files too short for their size, before any walk: 40 bytes of 24-bit
        // packets hold at most 40 / 4 * 128 = 1280 pixels.
        if (count > maxPixels)
            return FormatResult::malformed;

        // Every pixel must be there, and in the map, before the image is made.
        ByteReader probe = in;
        // Walking a copy leaves in at the first pixel for the second walk, which reads the same
        // data under the same index test and so cannot fail; its result is not looked at.
        const bool there =
            (h.type & ~kRleFlag) == kColorMapped
                ? WalkPixels(probe, rle, pixelBytes, count,
                             [&](const BYTE* p) {
                                 return p[0] >= h.mapFirst && p[0] - h.mapFirst < h.mapLength;
                             })
                : WalkPixels(probe, rle, pixelBytes, count, [](const BYTE*) { return true; });
        if (!there)
            return FormatResult::malformed;

        if (!image.Allocate(h.width, h.height, limits.budget))
            return FormatResult::tooLarge;
        PixelSink sink(h, palette, useAlpha, image);
        WalkPixels(in, rle, pixelBytes, count, [&](const BYTE* p) { return sink.Put(p); });
        // Follows what DecodeColor can produce: 15 and 24-bit colours and grey come out opaque, so
        // hasAlpha stays false for them even if the header declares alpha bits.
        image.hasAlpha = useAlpha && (h.depth == 16 || h.depth == 32 ||
                                      ((h.type & ~kRleFlag) == kColorMapped &&
                                       (h.mapEntryBits == 16 || h.mapEntryBits == 32)));
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        image.Clear();
        return FormatResult::outOfMemory;
    }
}

namespace {

// Compares whole pixels, not bytes. A run is cut at 128, so 300 equal pixels give packets 0xFF,
// 0xFF and 0xAB: 128, 128 and 44.
void PutRlePackets(const BYTE* row, int width, int pixelBytes, std::vector<BYTE>& out) {
    auto same = [&](int a, int b) {
        return std::memcmp(row + a * pixelBytes, row + b * pixelBytes, pixelBytes) == 0;
    };
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 128 && same(x, x + run))
            ++run;
        if (run > 1) {
            out.push_back(static_cast<BYTE>(0x80 | (run - 1)));
            out.insert(out.end(), row + x * pixelBytes, row + (x + 1) * pixelBytes);
            x += run;
            continue;
        }
        // Literal packet up to the next pair of equal pixels.
        int n = 1;
        // A pair ends the literal so that it can start a run: A B C C becomes 0x01 A B, 0x81 C.
        while (x + n < width && n < 128 && !(x + n + 1 < width && same(x + n, x + n + 1)))
            ++n;
        out.push_back(static_cast<BYTE>(n - 1));
        out.insert(out.end(), row + x * pixelBytes, row + (x + n) * pixelBytes);
        x += n;
    }
}

} // namespace

FormatResult EncodeTga(const RasterImage& image, bool rle, std::vector<BYTE>& out) {
    out.clear();
    if (image.IsEmpty() || image.width > kMaxImageDimension || image.height > kMaxImageDimension ||
        image.pixels.size() != image.RowBytes() * image.height)
        return FormatResult::malformed;
    try {
        const int pixelBytes = image.hasAlpha ? 4 : 3;
        PutLE<BYTE>(out, 0);
        PutLE<BYTE>(out, 0);
        PutLE<BYTE>(out, rle ? kTrueColor | kRleFlag : kTrueColor);
        out.resize(out.size() + 5, 0); // no colour map
        PutLE<WORD>(out, 0);
        PutLE<WORD>(out, 0);
        PutLE<WORD>(out, static_cast<WORD>(image.width));
        PutLE<WORD>(out, static_cast<WORD>(image.height));
        PutLE<BYTE>(out, static_cast<BYTE>(pixelBytes * 8));
        // With the origin bits clear, the first stored row is the bottom one, which is why the
        // loop below runs upwards from the last row.
        PutLE<BYTE>(out, image.hasAlpha ? 8 : 0);

        std::vector<BYTE> row(size_t(image.width) * pixelBytes);
        for (int y = image.height - 1; y >= 0; --y) {
            const BYTE* src = image.Row(y);
            for (int x = 0; x < image.width; ++x)
                std::memcpy(&row[size_t(x) * pixelBytes], src + size_t(x) * 4, pixelBytes);
            if (rle)
                PutRlePackets(row.data(), image.width, pixelBytes, out);
            else
                out.insert(out.end(), row.begin(), row.end());
        }
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        out.clear();
        return FormatResult::outOfMemory;
    }
}

} // namespace QelFormats
