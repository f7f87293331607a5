/*
 * Reads PCX images of several bit depths and plane counts into 32-bit pixels, and writes images as
 * 24-bit run-length coded PCX. Decoding checks the header, then walks the pixel data once with a
 * probe to prove it complete and to find where it ends, and only then allocates the image and
 * reads the same data again with a second reader. Each line is unpacked into one buffer that holds
 * its planes one after another. Encoding goes the other way, splitting each row into planes and
 * packing them one by one.
 */
#include "qel/imageio/formats/PcxCodec.h"

#include "qel/imageio/formats/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace QelFormats {

namespace {

constexpr size_t kHeaderSize = 128;
constexpr BYTE kManufacturer = 0x0A;
constexpr BYTE kPaletteMarker = 0x0C;
constexpr size_t kTrailingPaletteSize = 769;
// A two-byte run expands to at most 63 bytes.
constexpr uint64_t kMaxRunExpansion = 32;

struct PcxHeader {
    BYTE version = 0;
    BYTE encoding = 0;
    BYTE bitsPerPixel = 0;
    WORD xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    const BYTE* egaPalette = nullptr; // 16 RGB triples
    BYTE planes = 0;
    WORD bytesPerLine = 0;
};

bool ReadHeader(ByteReader& in, PcxHeader& h) {
    BYTE manufacturer = 0;
    WORD dpi = 0;
    // The reads follow the order of the header's fields, so none can be moved. Both resolution
    // words land in the same variable, as they are only stepped over.
    if (!in.LE(manufacturer) || manufacturer != kManufacturer || !in.LE(h.version) ||
        !in.LE(h.encoding) || !in.LE(h.bitsPerPixel) || !in.LE(h.xMin) || !in.LE(h.yMin) ||
        !in.LE(h.xMax) || !in.LE(h.yMax) || !in.LE(dpi) || !in.LE(dpi) ||
        !in.Take(48, h.egaPalette) || !in.Skip(1) || !in.LE(h.planes) || !in.LE(h.bytesPerLine))
        return false;
    return in.Seek(kHeaderSize);
}

// Below 8 bits the planes together give at most 4 bits, so an index never exceeds 15 and stays
// within the 16 colours of the header. Allowed are, for example, 1 bit in 4 planes, 2 bits in 2
// and 4 bits in 1.
bool IsSupportedLayout(int bits, int planes) {
    if (bits == 8)
        return planes == 1 || planes == 3 || planes == 4;
    return (bits == 1 || bits == 2 || bits == 4) && planes >= 1 && bits * planes <= 4;
}

// The pixel data, raw or run-length coded (runs may cross lines), read a piece at a time.
class PlaneReader {
public:
    PlaneReader(const ByteReader& in, bool encoded)
        : m_at(in.Here()), m_end(in.Here() + in.Remaining()), m_encoded(encoded) {}

    // The next count bytes into out; false when the data ends first.
    bool Read(BYTE* out, size_t count) {
        if (!m_encoded) {
            if (count > size_t(m_end - m_at))
                return false;
            std::memcpy(out, m_at, count);
            m_at += count;
            return true;
        }
        // First comes what the previous call left of a run. If that does not fill the request,
        // m_left is 0 from here on, so the loop can start on a new code.
        size_t n = std::min(m_left, count);
        std::memset(out, m_value, n);
        m_left -= n;
        while (n < count) {
            if (m_at == m_end)
                return false;
            BYTE b = *m_at++;
            // Both top bits set mark a run, with its length in the low six bits and its value in
            // the next byte; anything else stands for itself.
            if ((b & 0xC0) != 0xC0) {
                out[n++] = b; // most runs of a photo are single bytes
                continue;
            }
            if (m_at == m_end)
                return false;
            m_value = *m_at++;
            // A run may be longer than the room left. With 3 bytes to go, 0xC5 0x20 writes three
            // bytes of 0x20 and keeps two for the next call. A length of 0 writes nothing.
            const size_t k = std::min<size_t>(b & 0x3F, count - n);
            std::memset(out + n, m_value, k);
            n += k;
            m_left = (b & 0x3F) - k;
        }
        return true;
    }

    // Moves past the next count bytes; false when the data ends first.
    bool Skip(uint64_t count) {
        if (!m_encoded) {
            if (count > uint64_t(m_end - m_at))
                return false;
            m_at += count;
            return true;
        }
        // Only counts what the codes would yield. The part of a last run that reaches past count
        // is dropped rather than kept in m_left, so this does not prepare an encoded reader for
        // Read.
        for (uint64_t n = 0; n < count;) {
            if (m_at == m_end)
                return false;
            const BYTE b = *m_at++;
            if ((b & 0xC0) != 0xC0) {
                ++n;
            } else if (m_at++ == m_end) {
                return false;
            } else {
                n += b & 0x3F;
            }
        }
        return true;
    }

    // Bytes after those read.
    size_t Remaining() const { return size_t(m_end - m_at); }

private:
    const BYTE* m_at;
    const BYTE* m_end;
    bool m_encoded;
    size_t m_left = 0; // of the current run
    BYTE m_value = 0;
};

// Pixels are stored blue, green, red, alpha, while the arguments come in red, green, blue order.
void SetPixel(BYTE* px, BYTE r, BYTE g, BYTE b, BYTE a = 255) {
    px[0] = b;
    px[1] = g;
    px[2] = r;
    px[3] = a;
}

} // namespace

FormatResult DecodePcx(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits) {
    image.Clear();
    ByteReader in(data, size);
    PcxHeader h;
    if (!ReadHeader(in, h) || h.version > 5 || h.encoding > 1 || h.xMax < h.xMin || h.yMax < h.yMin)
        return FormatResult::malformed;
    if (!IsSupportedLayout(h.bitsPerPixel, h.planes))
        return FormatResult::unsupported;
    // Both corners belong to the image, hence the + 1: 0 to 639 is 640 pixels wide.
    const int64_t width = int64_t(h.xMax) - h.xMin + 1;
    const int64_t height = int64_t(h.yMax) - h.yMin + 1;
    if (!limits.Admits(width, height))
        return FormatResult::tooLarge;
    // Each plane row must hold the whole width.
    if (uint64_t(h.bytesPerLine) * 8 < uint64_t(width) * h.bitsPerPixel)
        return FormatResult::malformed;

    const uint64_t lineBytes = uint64_t(h.planes) * h.bytesPerLine;
    const uint64_t total = lineBytes * uint64_t(height);
    const uint64_t available = in.Remaining();
    // A cheap bound that turns away hopeless sizes before the data is walked. At 640 x 480 with 3
    // planes of 640 bytes the total is 921600, so coded data must have at least 28800 bytes.
    if (total > (h.encoding ? available * kMaxRunExpansion : available))
        return FormatResult::malformed;

    // Every line must be there before the image is made.
    PlaneReader probe(in, h.encoding == 1);
    if (!probe.Skip(total))
        return FormatResult::malformed;

    try {
        std::array<BYTE, 256 * 3> palette{};
        if (h.bitsPerPixel == 8 && h.planes == 1) {
            // The palette closes the file; only a file that ends with its pixels goes without
            // one (grey levels). Anything else after the pixels is a palette cut short.
            const size_t after = probe.Remaining();
            // The size test makes sure the whole palette lies behind the pixels, so a pixel byte
            // equal to the marker is not taken for one. The marker is followed by 768 colour
            // bytes; entry 2, for example, starts at size - 762.
            const bool trailing = after >= kTrailingPaletteSize &&
                                  data[size - kTrailingPaletteSize] == kPaletteMarker;
            if (after > 0 && !trailing)
                return FormatResult::malformed;
            for (int i = 0; i < 256; ++i)
                for (int c = 0; c < 3; ++c)
                    palette[i * 3 + c] =
                        trailing ? data[size - kTrailingPaletteSize + 1 + i * 3 + c] : BYTE(i);
        } else if (h.bitsPerPixel == 1 && h.planes == 1) {
            // Entry 0 is already black because the array starts out zeroed.
            std::fill_n(palette.begin() + 3, 3, BYTE(255)); // black and white
        } else {
            std::copy_n(h.egaPalette, 48, palette.begin());
        }

        if (!image.Allocate(static_cast<int>(width), static_cast<int>(height), limits.budget))
            return FormatResult::tooLarge;
        std::vector<BYTE> planes(static_cast<size_t>(lineBytes));
        PlaneReader reader(in, h.encoding == 1);
        const BYTE* line = planes.data();
        const int bits = h.bitsPerPixel;
        for (int y = 0; y < image.height; ++y) {
            // The probe covered the same total in the same coding, so these reads cannot run out.
            reader.Read(planes.data(), planes.size()); // known to be there
            BYTE* px = image.Row(y);
            for (int x = 0; x < image.width; ++x, px += 4) {
                if (bits == 8 && h.planes >= 3) {
                    const BYTE* p = line + x;
                    const size_t stride = h.bytesPerLine;
                    // The planes of a line lie bytesPerLine apart, which may be more than the
                    // width, so the stride must come from the header.
                    SetPixel(px, p[0], p[stride], p[2 * stride],
                             h.planes == 4 ? p[3 * stride] : BYTE(255));
                    continue;
                }
                int index = 0;
                for (int p = 0; p < h.planes; ++p) {
                    const BYTE* plane = line + size_t(p) * h.bytesPerLine;
                    const size_t bit = size_t(x) * bits;
                    // The leftmost pixel sits in the highest bits. With 4 bits, x = 3 starts at
                    // bit 12, so byte 1 with shift 0; x = 2 starts at bit 8, so the same byte with
                    // shift 4.
                    const int shift = 8 - bits - int(bit % 8);
                    const int v = (plane[bit / 8] >> shift) & ((1 << bits) - 1);
                    // Plane 0 supplies the lowest bits of the index. With 1 bit in 4 planes, set
                    // bits in planes 0 and 2 give 1 | 4 = 5.
                    index |= v << (p * bits);
                }
                SetPixel(px, palette[index * 3], palette[index * 3 + 1], palette[index * 3 + 2]);
            }
        }
        image.hasAlpha = bits == 8 && h.planes == 4;
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        image.Clear();
        return FormatResult::outOfMemory;
    }
}

namespace {

void PackLine(const BYTE* src, size_t count, std::vector<BYTE>& out) {
    size_t i = 0;
    while (i < count) {
        const BYTE v = src[i];
        size_t run = 1;
        while (i + run < count && run < 63 && src[i + run] == v)
            ++run;
        // A single byte with both top bits set would read back as a run code, so it is written as
        // a run of one: 0xFF becomes 0xC1 0xFF. Seventy bytes of 0x20 become 0xFF 0x20 0xC7 0x20,
        // since a run stops at 63.
        if (run > 1 || (v & 0xC0) == 0xC0)
            out.push_back(static_cast<BYTE>(0xC0 | run));
        out.push_back(v);
        i += run;
    }
}

} // namespace

FormatResult EncodePcx(const RasterImage& image, std::vector<BYTE>& out) {
    out.clear();
    if (image.IsEmpty() || image.width > kMaxImageDimension || image.height > kMaxImageDimension ||
        image.pixels.size() != image.RowBytes() * image.height)
        return FormatResult::malformed;
    try {
        // Rounded up to an even number, so a width of 5 gives 6 bytes and 6 stays 6.
        const WORD bytesPerLine = static_cast<WORD>((image.width + 1) & ~1);
        // Reserves about half the unpacked size as a first guess; the vector still grows if the
        // rows pack badly.
        out.reserve(kHeaderSize + size_t(bytesPerLine) * 3 * image.height / 2);
        PutLE<BYTE>(out, kManufacturer);
        PutLE<BYTE>(out, 5);
        PutLE<BYTE>(out, 1);
        PutLE<BYTE>(out, 8);
        PutLE<WORD>(out, 0);
        PutLE<WORD>(out, 0);
        // The header holds the last column and row, not the size, so the decoder adds the 1 back.
        PutLE<WORD>(out, static_cast<WORD>(image.width - 1));
        PutLE<WORD>(out, static_cast<WORD>(image.height - 1));
        PutLE<WORD>(out, 96);
        PutLE<WORD>(out, 96);
        out.resize(out.size() + 48 + 1, 0); // EGA palette, reserved
        PutLE<BYTE>(out, 3);
        PutLE<WORD>(out, bytesPerLine);
        PutLE<WORD>(out, 1); // colour palette
        out.resize(kHeaderSize, 0);

        // Zeroed once and written only up to the width, so a padding byte stays 0 on every line.
        std::vector<BYTE> plane(bytesPerLine, 0);
        for (int y = 0; y < image.height; ++y) {
            const BYTE* row = image.Row(y);
            for (int c = 2; c >= 0; --c) { // red, green, blue planes
                for (int x = 0; x < image.width; ++x)
                    plane[x] = row[x * 4 + c];
                // Packed plane by plane, so no run crosses into another plane or line, although
                // the decoder accepts runs that do. Alpha is not written.
                PackLine(plane.data(), plane.size(), out);
            }
        }
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        // Drops the part already written, so that a failed call leaves no truncated file in out.
        out.clear();
        return FormatResult::outOfMemory;
    }
}

} // namespace QelFormats
