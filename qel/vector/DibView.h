// Private view of the pixel rows of a packed DIB, addressed top-down (row 0 is the top row, the
// last one stored). Only the shapes this library paints are accepted: bottom-up 32-bit or
// 8-bit images with a positive size.
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace QelVecLib::detail {

struct DibView {
    BYTE* bits = nullptr; // first stored row (the bottom one)
    int width = 0;
    int height = 0;
    size_t stride = 0; // bytes per stored row

    BYTE* Row(int y) const { return bits + static_cast<size_t>(height - 1 - y) * stride; }
};

// Views of a 32-bit (BI_RGB or BI_BITFIELDS) and of an 8-bit (BI_RGB) DIB; false for null, a
// header of another kind, a size of 0 or less or a block larger than the library accepts.
bool ViewDib32(const BITMAPINFOHEADER* dib, DibView& view);
bool ViewDib8(const BITMAPINFOHEADER* dib, DibView& view);

// A 32-bit pixel as stored: blue in the low byte, alpha in the high one.
inline uint32_t Load32(const BYTE* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void Store32(BYTE* p, uint32_t v) {
    std::memcpy(p, &v, 4);
}

} // namespace QelVecLib::detail
