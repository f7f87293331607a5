/*
 * Allocates and frees a load's images while keeping the memory budget in step. Each allocation
 * reserves its bytes first and returns them if it fails; Free returns them later.
 */
#include "qel/imageio/detail/LoadContext.h"

#include "qel/imageio/detail/Limits.h"

namespace QelImageIO {

// A 16 x 16 image at 8 bits counts 256 + 40 + 1024 = 1320 bytes.
uint64_t DibBytes(int64_t width, int64_t height, int bitCount) {
    const int colors = bitCount <= 8 ? 1 << bitCount : 0;
    return uint64_t(GetDibStride(width, bitCount)) * uint64_t(height) + sizeof(BITMAPINFOHEADER) +
           uint64_t(colors) * sizeof(RGBQUAD);
}

DibPtr CLoadContext::NewImage(int64_t width, int64_t height, int bitCount, QELRESULT& error) {
    // Checked before DibBytes, whose unsigned arithmetic needs positive, bounded sides.
    if (!AdmitsSize(width, height)) {
        error = QEL_E_TOOLARGE;
        return nullptr;
    }
    const uint64_t bytes = DibBytes(width, height, bitCount);
    if (!Reserve(bytes)) {
        error = QEL_E_TOOLARGE;
        return nullptr;
    }
    const int colors = bitCount <= 8 ? 1 << bitCount : 0;
    DibPtr dib(CreateDibImage(static_cast<int>(width), static_cast<int>(height), bitCount, colors));
    if (!dib) {
        Release(bytes);
        error = QEL_E_NOMEMORY;
    }
    return dib;
}

DibPtr CLoadContext::NewMask(int64_t width, int64_t height, QELRESULT& error) {
    DibPtr mask = NewImage(width, height, 1, error);
    if (mask) {
        // The palette follows the header directly; entry 0 stays black from the zero fill.
        RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(mask.get() + 1);
        palette[1] = RGBQUAD{255, 255, 255, 0};
    }
    return mask;
}

DibPtr CLoadContext::Copy(const BITMAPINFOHEADER* dib, QELRESULT& error) {
    const uint64_t bytes = GetDibTotalSize(dib);
    if (!Reserve(bytes)) {
        error = QEL_E_TOOLARGE;
        return nullptr;
    }
    DibPtr copy(CopyDib(dib));
    if (!copy) {
        Release(bytes);
        error = QEL_E_NOMEMORY;
    }
    return copy;
}

// The size is read from the header, so it must go back before the reset, and the header must still
// describe the size reserved. A null image releases nothing.
void CLoadContext::Free(DibPtr& dib) {
    if (dib)
        Release(GetDibTotalSize(dib.get()));
    dib.reset();
}

} // namespace QelImageIO
