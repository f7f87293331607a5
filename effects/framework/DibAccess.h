// Library-internal access to 32-bit packed DIBs: rows from the top, owned temporary blocks and
// the rounding conversions the effects share. Not exported.
#pragma once

#include "platform/WinTypes.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace QelImgEffectLib::detail {

// A 32-bit DIB whose rows are addressed from the top.
struct Image32 {
    unsigned char* bits = nullptr;
    int width = 0;
    int height = 0;
    size_t stride = 0;

    unsigned char* Row(int y) const { return bits + size_t(height - 1 - y) * stride; }
    unsigned char* Pixel(int x, int y) const { return Row(y) + size_t(x) * 4; }
};

// True for a non-null 32-bit DIB with a positive width and height.
bool View32(BITMAPINFOHEADER* dib, Image32& view);
inline bool SameSize(const Image32& a, const Image32& b) {
    return a.width == b.width && a.height == b.height;
}

// Owns a block made by CreateDibImage or CreateSimple32BitsDIB.
struct DibBlockDeleter {
    void operator()(BITMAPINFOHEADER* dib) const { delete[] reinterpret_cast<unsigned char*>(dib); }
};
using DibBlock = std::unique_ptr<BITMAPINFOHEADER, DibBlockDeleter>;

// Copies the whole source block, header included, over dst of the same size; only the pixels
// when the two headers differ in length (masks or palette), so dst's block is never overrun.
void CopyWholeDib(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src);

// v cut to lo..hi and truncated; NaN gives lo. Keeps conversions of extreme values defined.
inline int ClampToInt(double v, int lo, int hi) {
    if (!(v > lo))
        return lo;
    if (v >= hi)
        return hi;
    return static_cast<int>(v);
}
// floor(v + 0.5) as an int, cut to the int range.
inline int RoundHalfUp(double v) {
    return ClampToInt(std::floor(v + 0.5), INT32_MIN, INT32_MAX);
}
// floor(total x progress + 0.5) cut to 0 .. total: how many of total items a step shows.
inline int64_t ShareOf(int64_t total, double progress) {
    const double wanted = std::floor(double(total) * progress + 0.5);
    if (!(wanted > 0))
        return 0;
    return wanted >= double(total) ? total : static_cast<int64_t>(wanted);
}
// ceil(a / b) for a >= 0, b > 0.
inline int64_t CeilDiv(int64_t a, int64_t b) {
    return a / b + (a % b != 0 ? 1 : 0);
}

} // namespace QelImgEffectLib::detail
