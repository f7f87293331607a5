#include "qel/imageio/codecs/TiffStrips.h"

#include <cstdint>

namespace QelImageIO {

namespace {

// Tags whose values make the number of strips or tiles.
enum : uint16_t {
    kImageWidth = 256,
    kImageLength = 257,
    kStripOffsets = 273,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kPlanarConfig = 284,
    kTileWidth = 322,
    kTileLength = 323,
    kTileOffsets = 324,
};
// Types a single value of those tags comes in.
enum : uint16_t { kShort = 3, kLong = 4, kLong8 = 16 };
// libtiff reads no directory of more entries.
constexpr uint64_t kMaxEntries = 4096;

class CReader {
public:
    CReader(const BYTE* data, size_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian) {}

    // An unsigned number of width bytes at the offset; false when it is not all there.
    bool Read(uint64_t at, int width, uint64_t& value) const {
        if (at > m_size || uint64_t(width) > m_size - at)
            return false;
        value = 0;
        for (int i = 0; i < width; ++i) {
            const BYTE b = m_data[at + (m_bigEndian ? i : width - 1 - i)];
            value = value << 8 | b;
        }
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    bool m_bigEndian;
};

struct SField {
    bool present = false;
    bool known = false; // one value of an integer type
    uint64_t count = 0;
    uint64_t value = 0;
};

uint64_t HowMany(uint64_t n, uint64_t step) {
    return (n + step - 1) / step;
}

} // namespace

QELRESULT CheckTiffStripList(const BYTE* data, size_t size) {
    if (size < 16 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M')))
        return QEL_OK;
    const CReader in(data, size, data[0] == 'M');
    uint64_t version = 0;
    in.Read(2, 2, version);
    // Classic files: 12-byte entries with 4-byte counts and values; BigTIFF: 20-byte entries
    // with 8-byte ones.
    const bool big = version == 43;
    if (version != 42 && !big)
        return QEL_OK;
    const int wide = big ? 8 : 4;
    uint64_t directory = 0, entries = 0;
    if (!in.Read(big ? 8 : 4, wide, directory) || !in.Read(directory, big ? 8 : 2, entries) ||
        entries > kMaxEntries)
        return QEL_OK;
    const uint64_t first = directory + (big ? 8 : 2), entryBytes = big ? 20 : 12;

    SField fields[kTileOffsets - kImageWidth + 1];
    for (uint64_t i = 0; i < entries; ++i) {
        const uint64_t entry = first + i * entryBytes;
        uint64_t tag = 0, type = 0, count = 0;
        if (!in.Read(entry, 2, tag) || !in.Read(entry + 2, 2, type) ||
            !in.Read(entry + 4, wide, count))
            return QEL_OK;
        if (tag < kImageWidth || tag > kTileOffsets)
            continue;
        SField& f = fields[tag - kImageWidth];
        f.present = true;
        f.count = count;
        const int width = type == kShort ? 2 : type == kLong ? 4 : type == kLong8 && big ? 8 : 0;
        f.known = count == 1 && width > 0 && in.Read(entry + 4 + wide, width, f.value);
    }
    const auto field = [&](uint16_t tag) -> const SField& { return fields[tag - kImageWidth]; };
    // Defaults as libtiff has them; a value this walk cannot read leaves the file to libtiff.
    const auto value = [&](uint16_t tag, uint64_t otherwise, uint64_t& out) {
        const SField& f = field(tag);
        out = f.present ? f.value : otherwise;
        return !f.present || f.known;
    };
    uint64_t width = 0, height = 0, samples = 1, planar = 1;
    if (!value(kImageWidth, 0, width) || !value(kImageLength, 0, height) ||
        !value(kSamplesPerPixel, 1, samples) || !value(kPlanarConfig, 1, planar))
        return QEL_OK;
    const bool tiled = field(kTileWidth).present || field(kTileLength).present;
    uint64_t pieces = 0;
    if (tiled) {
        uint64_t tileWidth = 0, tileLength = 0;
        if (!value(kTileWidth, 0, tileWidth) || !value(kTileLength, 0, tileLength) ||
            tileWidth == 0 || tileLength == 0)
            return QEL_OK;
        pieces = HowMany(width, tileWidth) * HowMany(height, tileLength);
    } else {
        uint64_t rows = 0;
        if (!value(kRowsPerStrip, 0xFFFFFFFF, rows) || rows == 0)
            return QEL_OK;
        pieces = rows == 0xFFFFFFFF ? 1 : HowMany(height, rows);
    }
    if (planar == 2)
        pieces *= samples;
    const SField& offsets = field(tiled ? kTileOffsets : kStripOffsets);
    return offsets.present && offsets.count < pieces ? QEL_E_BADFORMAT : QEL_OK;
}

} // namespace QelImageIO
