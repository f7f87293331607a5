/*
 * Checks the header of a packed DIB and works out where its pixel rows lie. Both entry points
 * share one check and differ only in the bit depth they demand. The view is filled in after the
 * last test, so a refused image leaves it unchanged, and it points into the caller's memory.
 */
#include "qel/vector/DibView.h"

namespace QelVecLib::detail {
namespace {

// Largest pixel block accepted (the packed DIB helpers refuse larger blocks too).
constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 30;
constexpr size_t kMaskBytes = 12;

bool View(const BITMAPINFOHEADER* dib, int bits, DibView& view) {
    if (!dib || dib->biSize < sizeof(BITMAPINFOHEADER) || dib->biSize > 4096 ||
        dib->biBitCount != bits || dib->biWidth <= 0 || dib->biHeight <= 0)
        return false;
    uint64_t palette = 0;
    if (bits == 8) {
        if (dib->biCompression != BI_RGB || dib->biClrUsed > 256)
            return false;
        palette = uint64_t(dib->biClrUsed ? dib->biClrUsed : 256) * 4;
    } else if (dib->biCompression != BI_RGB && dib->biCompression != BI_BITFIELDS) {
        return false;
    }
    // Rows are padded to 4 bytes: 5 pixels of 8 bits are 40 bits, which round up to 8 bytes. The
    // 64-bit arithmetic keeps the size test below from wrapping.
    const uint64_t stride = (uint64_t(dib->biWidth) * uint64_t(bits) + 31) / 32 * 4;
    if (stride * uint64_t(dib->biHeight) > kMaxPixelBytes)
        return false;
    const size_t offset = dib->biSize + (dib->biCompression == BI_BITFIELDS ? kMaskBytes : 0) +
                          static_cast<size_t>(palette);
    view.bits = const_cast<BYTE*>(reinterpret_cast<const BYTE*>(dib)) + offset;
    view.width = dib->biWidth;
    view.height = dib->biHeight;
    view.stride = static_cast<size_t>(stride);
    return true;
}

} // namespace

bool ViewDib32(const BITMAPINFOHEADER* dib, DibView& view) {
    return View(dib, 32, view);
}

bool ViewDib8(const BITMAPINFOHEADER* dib, DibView& view) {
    return View(dib, 8, view);
}

} // namespace QelVecLib::detail
