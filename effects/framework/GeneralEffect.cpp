/*
 * Provides the block handling and alpha arithmetic that effects build on: creating, filling and
 * copying packed DIBs, and blending one channel over another. View32 checks a DIB and describes
 * its pixels as an Image32, and the copy routines work through such views, doing nothing when a
 * check fails. Blocks are made with new unsigned char[] and belong to the caller. CalcuOpacity
 * yields the alpha that CalcuRGBValue can take as its resultAlpha.
 */
#include "effects/framework/GeneralEffect.h"

#include "effects/framework/DibAccess.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace QelImgEffectLib {

namespace {
// Largest block the utilities allocate; anything larger is refused like a failed allocation.
constexpr uint64_t kMaxBlockBytes = uint64_t(1) << 31;
} // namespace

namespace detail {
bool View32(BITMAPINFOHEADER* dib, Image32& view) {
    if (!dib || dib->biBitCount != 32 || dib->biWidth <= 0 || dib->biHeight <= 0)
        return false;
    view.bits = CGeneralEffect::GetDibImageBits(dib);
    view.width = dib->biWidth;
    view.height = dib->biHeight;
    // 32-bit pixels fill whole 4-byte units, so these rows never need padding.
    view.stride = size_t(view.width) * 4;
    return true;
}

void CopyWholeDib(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src) {
    Image32 d, s;
    if (!View32(dst, d) || !View32(src, s) || !SameSize(d, s))
        return;
    // The length of everything before the pixels. When it is equal in both blocks, one copy covers
    // header and pixels; otherwise dst keeps its own header and only the pixels move.
    const size_t srcHead = size_t(s.bits - reinterpret_cast<unsigned char*>(src));
    const size_t dstHead = size_t(d.bits - reinterpret_cast<unsigned char*>(dst));
    if (srcHead == dstHead)
        std::memcpy(dst, src, srcHead + s.stride * size_t(s.height));
    else
        std::memcpy(d.bits, s.bits, s.stride * size_t(s.height));
}
} // namespace detail

CGeneralEffect::CGeneralEffect() = default;
CGeneralEffect::CGeneralEffect(const CGeneralEffect&) = default;
CGeneralEffect& CGeneralEffect::operator=(const CGeneralEffect&) = default;
CGeneralEffect::~CGeneralEffect() = default;

unsigned char* CGeneralEffect::GetDibImageBits(BITMAPINFOHEADER* dib) {
    uint64_t offset = dib->biSize;
    if (dib->biCompression == BI_BITFIELDS)
        offset += 12;
    if (dib->biBitCount <= 8)
        offset += 4 * uint64_t(dib->biClrUsed ? dib->biClrUsed : 1u << dib->biBitCount);
    return reinterpret_cast<unsigned char*>(dib) + offset;
}

unsigned char* CGeneralEffect::CreateDibImage(int width, int height, int bitCount, int colorsUsed) {
    if (width < 0 || height < 0 || bitCount <= 0 || bitCount > 32)
        return nullptr;
    const uint64_t palette =
        bitCount > 8 ? 0 : 4 * uint64_t(colorsUsed > 0 ? colorsUsed : 1 << bitCount);
    const uint64_t rowBytes = (uint64_t(width) * uint64_t(bitCount) + 31) / 32 * 4;
    // The product cannot wrap in 64 bits: bitCount is at most 32, so a row stays under 2^33 bytes
    // and the height under 2^31. The size test below therefore sees the true total.
    const uint64_t total = 40 + palette + uint64_t(height) * rowBytes;
    if (total > kMaxBlockBytes)
        return nullptr;
    auto* block = new (std::nothrow) unsigned char[total];
    if (!block)
        return nullptr;
    // Zeroing also leaves biCompression at 0, which is BI_RGB, so GetDibImageBits adds no room for
    // colour masks.
    std::memset(block, 0, total);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block);
    header->biSize = 40;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    if (colorsUsed > 0 && bitCount <= 8)
        header->biClrUsed = static_cast<DWORD>(colorsUsed);
    return block;
}

BITMAPINFOHEADER* CGeneralEffect::CreateSimple32BitsDIB(int width, int height, unsigned long colour,
                                                        unsigned char alpha) {
    auto* dib = reinterpret_cast<BITMAPINFOHEADER*>(CreateDibImage(width, height, 32, 0));
    // An image without pixels is returned as a bare header. With height 0, the address of the top
    // row computed below would fall outside the block.
    if (!dib || width == 0 || height == 0)
        return dib;
    // The colour has the COLORREF layout with red in the low byte, while pixels are stored blue
    // first: 0x000000FF, pure red, becomes the bytes 0, 0, 255, alpha.
    const unsigned char pixel[4] = {static_cast<unsigned char>((colour >> 16) & 0xFF),
                                    static_cast<unsigned char>((colour >> 8) & 0xFF),
                                    static_cast<unsigned char>(colour & 0xFF), alpha};
    unsigned char* bits = GetDibImageBits(dib);
    const size_t stride = size_t(width) * 4;
    // Fill the top row, then copy it into the others.
    unsigned char* top = bits + size_t(height - 1) * stride;
    for (int x = 0; x < width; ++x)
        std::memcpy(top + size_t(x) * 4, pixel, 4);
    for (int y = 0; y < height - 1; ++y)
        std::memcpy(bits + size_t(y) * stride, top, stride);
    return dib;
}

void CGeneralEffect::Copy32BitsBlock(BITMAPINFOHEADER* dst, BITMAPINFOHEADER* src, int x, int y,
                                     int width, int height) {
    detail::Image32 d, s;
    if (!detail::View32(dst, d) || !detail::View32(src, s))
        return;
    // 64-bit so that extreme arguments cannot overflow while being cut.
    int64_t bx = x, by = y, bw = width, bh = height;
    // A negative start shortens the block by the part cut off: x = -3 with width 10 becomes x = 0
    // with width 7. This comes before the limit on the right, which measures the remaining space
    // from bx.
    if (bx < 0) {
        bw += bx;
        bx = 0;
    }
    // One position serves both images, so the block must fit the smaller of them.
    bw = std::min({bw, int64_t(s.width) - bx, int64_t(d.width) - bx});
    if (by < 0) {
        bh += by;
        by = 0;
    }
    bh = std::min({bh, int64_t(s.height) - by, int64_t(d.height) - by});
    if (bw <= 0 || bh <= 0)
        return;
    const size_t bytes = size_t(bw) * 4;
    for (int64_t row = by; row < by + bh; ++row)
        std::memcpy(d.Pixel(int(bx), int(row)), s.Pixel(int(bx), int(row)), bytes);
}

// Multiplies the two transparencies and inverts the result: 128 and 128 give 255 - 127 * 127 / 255
// = 192. If one value is 0 the other comes back unchanged, and if either is 255 so is the result.
unsigned char CGeneralEffect::CalcuOpacity(unsigned char a, unsigned char b) {
    return static_cast<unsigned char>(255 - ((255 - a) * (255 - b)) / 255);
}

unsigned char CGeneralEffect::CalcuRGBValue(unsigned char backAlpha, unsigned char frontAlpha,
                                            unsigned char backColour, unsigned char frontColour,
                                            unsigned char resultAlpha) {
    // Each colour is weighted by its alpha, the back also by what the front lets through, and the
    // sum is divided by the result alpha. Back 100 at alpha 255 under front 200 at alpha 128, with
    // result alpha 255, gives (12700 + 25600) / 255 = 150.
    int t = (backColour * (255 - frontAlpha) * backAlpha) / 255 + frontColour * frontAlpha;
    // Skips a division by zero; when both alphas are 0, t is already 0.
    if (resultAlpha != 0)
        t /= resultAlpha;
    // Without the cap, a resultAlpha too small for the two alphas could give a value above 255,
    // which the cast would wrap to a wrong colour.
    return static_cast<unsigned char>(std::min(t, 255));
}

} // namespace QelImgEffectLib
