#include "qel/imageio/codecs/PngChunks.h"

#include <cstring>

namespace QelImageIO {

namespace {

constexpr size_t kSignatureBytes = 8;
constexpr size_t kHeadBytes = 8; // length and type
constexpr size_t kCrcBytes = 4;
constexpr uint32_t kMaxLength = 0x7FFFFFFF;

uint32_t BigEndian32(const BYTE* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

QELRESULT WalkPngChunks(const BYTE* data, size_t size, uint64_t maxChunk,
                        uint64_t& imageDataBytes) {
    imageDataBytes = 0;
    bool inImageData = false;
    // A file that ends between chunks, or in a chunk's checksum, is left to libpng: it needs no
    // memory to find that out.
    for (size_t pos = kSignatureBytes; size >= pos && size - pos >= kHeadBytes;) {
        const uint32_t length = BigEndian32(data + pos);
        const BYTE* type = data + pos + 4;
        const bool imageData = std::memcmp(type, "IDAT", 4) == 0;
        if (!imageData && inImageData)
            break;
        if (length > kMaxLength)
            return QEL_E_BADFORMAT;
        const size_t body = pos + kHeadBytes;
        if (length > size - body)
            return QEL_E_BADFORMAT;
        if (imageData) {
            imageDataBytes += length;
            inImageData = true;
        } else if (length > maxChunk) {
            return QEL_E_TOOLARGE;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        if (size - body - length < kCrcBytes)
            break;
        pos = body + length + kCrcBytes;
    }
    return QEL_OK;
}

} // namespace QelImageIO
