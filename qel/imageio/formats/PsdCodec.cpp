/*
 * Reads and writes flattened PSD images. Decoding checks the fixed header, steps over three
 * length-prefixed sections while keeping the colour table, and proves that each row it needs is
 * complete before it allocates the image, so the later pass that merges the planes into pixels has
 * no bad data left to handle. Encoding writes the header, three empty sections and the planes; for
 * run-length rows it reserves the table of row lengths first and fills it in as rows are packed.
 */
#include "qel/imageio/formats/PsdCodec.h"

#include "qel/imageio/formats/ByteReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace QelFormats {

namespace {

constexpr DWORD kSignature = 0x38425053; // "8BPS"
constexpr WORD kMaxChannels = 56;
constexpr WORD kModeGrey = 1;
constexpr WORD kModeIndexed = 2;
constexpr WORD kModeRgb = 3;
constexpr WORD kRaw = 0;
constexpr WORD kPackBits = 1;
constexpr size_t kIndexedPaletteSize = 768;

// Skips a section that starts with its 32-bit length; returns its bytes.
bool TakeSection(ByteReader& in, const BYTE*& bytes, DWORD& length) {
    return in.BE(length) && in.Take(length, bytes);
}

// Expands one PackBits row into exactly width bytes (or only checks that it does, dst null).
bool UnpackRow(const BYTE* src, size_t srcLen, BYTE* dst, size_t width) {
    // Each packet is tested against both the source's end and the row's end before it is copied.
    // With width 6, the bytes 02 0A 0B 0C FE 07 give three literals, then 1 - (-2) = 3 copies of
    // 07. Source bytes left once the row is full are ignored.
    size_t i = 0, n = 0;
    while (n < width) {
        if (i >= srcLen)
            return false;
        // -128 matches neither branch below: it is a no-op of one byte.
        const int8_t c = static_cast<int8_t>(src[i++]);
        if (c >= 0) {
            const size_t len = size_t(c) + 1;
            if (len > srcLen - i || len > width - n)
                return false;
            if (dst)
                std::memcpy(dst + n, src + i, len);
            i += len;
            n += len;
        } else if (c != -128) {
            const size_t len = size_t(1 - c);
            if (i >= srcLen || len > width - n)
                return false;
            if (dst)
                std::memset(dst + n, src[i], len);
            ++i;
            n += len;
        }
    }
    return true;
}

// Colour stored as c * a + white * (1 - a) back to c.
BYTE Unmatte(BYTE stored, BYTE alpha) {
    // Alpha 0 would divide by zero and leaves no colour to recover; at 255 the stored value is the
    // colour already.
    if (alpha == 0 || alpha == 255)
        return stored;
    // Works in 255ths, with alpha / 2 added to round. Stored 177 at alpha 128 gives (45135 - 32385
    // + 64) / 128 = 100. A stored value darker than the white share allows, such as 0 at alpha
    // 128, goes negative, hence the clamp.
    const int c = (int(stored) * 255 - 255 * (255 - alpha) + alpha / 2) / alpha;
    return static_cast<BYTE>(std::clamp(c, 0, 255));
}

// Rounded inverse of Unmatte: 100 at alpha 128 gives (12800 + 32385 + 127) / 255 = 177. Alpha 255
// keeps the colour, and alpha 0 gives white whatever the colour was.
BYTE Matte(BYTE color, BYTE alpha) {
    return static_cast<BYTE>((int(color) * alpha + 255 * (255 - alpha) + 127) / 255);
}

} // namespace

FormatResult DecodePsd(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits) {
    image.Clear();
    ByteReader in(data, size);
    DWORD signature = 0, width = 0, height = 0;
    WORD version = 0, channels = 0, depth = 0, mode = 0;
    if (!in.BE(signature) || signature != kSignature || !in.BE(version) || !in.Skip(6) ||
        !in.BE(channels) || !in.BE(height) || !in.BE(width) || !in.BE(depth) || !in.BE(mode))
        return FormatResult::malformed;
    if (version == 2)
        return FormatResult::unsupported; // large-document format
    if (version != 1 || channels < 1 || channels > kMaxChannels || width == 0 || height == 0)
        return FormatResult::malformed;
    if (depth != 8 || (mode != kModeGrey && mode != kModeIndexed && mode != kModeRgb))
        return FormatResult::unsupported;
    if (mode == kModeRgb && channels < 3)
        return FormatResult::malformed;
    // From here width and height are at most 16384, so the 64-bit products below cannot overflow.
    if (!limits.Admits(width, height))
        return FormatResult::tooLarge;

    const BYTE* colorData = nullptr;
    const BYTE* skipped = nullptr;
    DWORD colorLength = 0, length = 0;
    if (!TakeSection(in, colorData, colorLength) || !TakeSection(in, skipped, length) ||
        !TakeSection(in, skipped, length))
        return FormatResult::malformed; // colour data, image resources, layers and masks
    if (mode == kModeIndexed && colorLength < kIndexedPaletteSize)
        return FormatResult::malformed;
    WORD compression = 0;
    if (!in.BE(compression))
        return FormatResult::malformed;
    if (compression > kPackBits)
        return compression <= 3 ? FormatResult::unsupported : FormatResult::malformed;

    const int colorChannels = mode == kModeRgb ? 3 : 1;
    // Only the first channel after the colours is used, as alpha; further channels are passed
    // over. An indexed image stays opaque whatever its channel count.
    const bool hasAlpha = mode != kModeIndexed && channels > colorChannels;
    const int used = colorChannels + (hasAlpha ? 1 : 0);
    const uint64_t planeBytes = uint64_t(width) * height;

    try {
        // Where each row of each channel used starts, every row checked before the image is made.
        const uint64_t rows = uint64_t(used) * height;
        std::vector<size_t> rowStart;
        std::vector<WORD> rowLength;
        const BYTE* rowData = nullptr;
        if (compression == kRaw) {
            if (!in.Take(planeBytes * used, rowData))
                return FormatResult::malformed;
        } else {
            const BYTE* counts = nullptr;
            // The table covers the rows of every channel in the file, so all of it must be stepped
            // over even when only the first planes are used.
            if (!in.Take(uint64_t(channels) * height * 2, counts))
                return FormatResult::malformed;
            // The rows of the channels used, and a bound on what they can expand to.
            const uint64_t minRow = 2 * ((uint64_t(width) + 127) / 128);
            uint64_t total = 0;
            for (uint64_t r = 0; r < rows; ++r) {
                const WORD n = static_cast<WORD>((counts[r * 2] << 8) | counts[r * 2 + 1]);
                // A two-byte run yields at most 128 pixels, so a row 300 wide needs at least 3
                // packets, or 6 bytes. This stops a small file that claims a large size before the
                // row tables are made.
                if (n < minRow)
                    return FormatResult::malformed;
                total += n;
            }
            // With the sum inside the data, each offset built below and its row stay inside it
            // too.
            if (total > in.Remaining())
                return FormatResult::malformed;
            rowData = in.Here();
            rowStart.resize(static_cast<size_t>(rows));
            rowLength.resize(static_cast<size_t>(rows));
            size_t at = 0;
            for (uint64_t r = 0; r < rows; ++r) {
                rowLength[r] = static_cast<WORD>((counts[r * 2] << 8) | counts[r * 2 + 1]);
                rowStart[r] = at;
                // A null destination only checks the row; the same call with a buffer later cannot
                // fail, which is why its result is ignored there.
                if (!UnpackRow(rowData + at, rowLength[r], nullptr, width))
                    return FormatResult::malformed;
                at += rowLength[r];
            }
        }

        if (!image.Allocate(static_cast<int>(width), static_cast<int>(height), limits.budget))
            return FormatResult::tooLarge;
        // One row of each channel used at a time.
        std::vector<BYTE> unpacked(size_t(width) * used);
        const BYTE* line[4] = {};
        for (uint32_t y = 0; y < height; ++y) {
            for (int c = 0; c < used; ++c) {
                const uint64_t r = uint64_t(c) * height + y;
                if (compression == kRaw) {
                    line[c] = rowData + r * width;
                } else {
                    UnpackRow(rowData + rowStart[r], rowLength[r], &unpacked[size_t(c) * width],
                              width);
                    line[c] = &unpacked[size_t(c) * width];
                }
            }
            const BYTE* alpha = hasAlpha ? line[colorChannels] : nullptr;
            BYTE* px = image.Row(static_cast<int>(y));
            for (uint32_t x = 0; x < width; ++x, px += 4) {
                const BYTE a = alpha ? alpha[x] : 255;
                if (mode == kModeRgb) {
                    px[2] = Unmatte(line[0][x], a);
                    px[1] = Unmatte(line[1][x], a);
                    px[0] = Unmatte(line[2][x], a);
                } else if (mode == kModeGrey) {
                    px[0] = px[1] = px[2] = Unmatte(line[0][x], a);
                } else {
                    // The table holds 256 reds, then 256 greens, then 256 blues: index 5 reads
                    // bytes 5, 261 and 517. The 768-byte minimum checked above covers every index.
                    px[2] = colorData[line[0][x]];
                    px[1] = colorData[256 + line[0][x]];
                    px[0] = colorData[512 + line[0][x]];
                }
                px[3] = a;
            }
        }
        image.hasAlpha = hasAlpha;
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        image.Clear();
        return FormatResult::outOfMemory;
    }
}

namespace {

// Appends one row as packets of at most 128 pixels, runs from two equal bytes up: 5 5 5 9 7 7
// packs to 254 5, 0 9, 255 7.
void PackRow(const BYTE* src, size_t width, std::vector<BYTE>& out) {
    size_t i = 0;
    while (i < width) {
        size_t run = 1;
        while (i + run < width && run < 128 && src[i + run] == src[i])
            ++run;
        if (run >= 2) {
            out.push_back(static_cast<BYTE>(257 - run)); // -(run - 1)
            out.push_back(src[i]);
            i += run;
            continue;
        }
        size_t n = 1;
        while (i + n < width && n < 128 && !(i + n + 1 < width && src[i + n] == src[i + n + 1]))
            ++n;
        out.push_back(static_cast<BYTE>(n - 1));
        out.insert(out.end(), src + i, src + i + n);
        i += n;
    }
}

} // namespace

FormatResult EncodePsd(const RasterImage& image, bool rle, std::vector<BYTE>& out) {
    out.clear();
    if (image.IsEmpty() || image.width > kMaxImageDimension || image.height > kMaxImageDimension ||
        image.pixels.size() != image.RowBytes() * image.height)
        return FormatResult::malformed;
    try {
        const WORD channels = image.hasAlpha ? 4 : 3;
        PutBE<DWORD>(out, kSignature);
        PutBE<WORD>(out, 1);
        out.resize(out.size() + 6, 0);
        PutBE<WORD>(out, channels);
        PutBE<DWORD>(out, static_cast<DWORD>(image.height));
        PutBE<DWORD>(out, static_cast<DWORD>(image.width));
        PutBE<WORD>(out, 8);
        PutBE<WORD>(out, kModeRgb);
        PutBE<DWORD>(out, 0); // colour mode data
        PutBE<DWORD>(out, 0); // image resources
        PutBE<DWORD>(out, 0); // layers and masks
        PutBE<WORD>(out, rle ? kPackBits : kRaw);

        // Planes red, green, blue, alpha; rows top-down.
        const size_t w = static_cast<size_t>(image.width);
        std::vector<BYTE> row(w);
        auto fillRow = [&](int c, int y) {
            const BYTE* px = image.Row(y);
            for (size_t x = 0; x < w; ++x, px += 4) {
                const BYTE a = image.hasAlpha ? px[3] : 255;
                // Planes 0, 1, 2 are red, green, blue, which sit at pixel offsets 2, 1, 0. Without
                // alpha, a is 255 and Matte changes nothing.
                row[x] = c == 3 ? a : Matte(px[2 - c], a);
            }
        };
        if (!rle) {
            for (int c = 0; c < channels; ++c)
                for (int y = 0; y < image.height; ++y) {
                    fillRow(c, y);
                    out.insert(out.end(), row.begin(), row.end());
                }
            return FormatResult::ok;
        }
        // The row lengths come before all rows but are known only after packing, so zeros hold
        // their place. An index is kept, not a pointer, because out may reallocate as it grows.
        const size_t countsAt = out.size();
        out.resize(out.size() + size_t(channels) * image.height * 2, 0);
        std::vector<BYTE> packed;
        for (int c = 0; c < channels; ++c)
            for (int y = 0; y < image.height; ++y) {
                fillRow(c, y);
                packed.clear();
                PackRow(row.data(), w, packed);
                const size_t at = countsAt + (size_t(c) * image.height + y) * 2;
                // High byte first. A packet takes at most two bytes per pixel, so a row of 16384
                // pixels stays within 32768 bytes and fits the 16-bit entry.
                out[at] = static_cast<BYTE>(packed.size() >> 8);
                out[at + 1] = static_cast<BYTE>(packed.size());
                out.insert(out.end(), packed.begin(), packed.end());
            }
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        out.clear();
        return FormatResult::outOfMemory;
    }
}

} // namespace QelFormats
