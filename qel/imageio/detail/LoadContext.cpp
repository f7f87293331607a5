#include "qel/imageio/detail/LoadContext.h"

#include "qel/imageio/detail/Limits.h"

namespace QelImageIO {

DibPtr CLoadContext::NewImage(int64_t width, int64_t height, int bitCount, QELRESULT& error) {
    if (!AdmitsSize(width, height)) {
        error = QEL_E_TOOLARGE;
        return nullptr;
    }
    const int colors = bitCount <= 8 ? 1 << bitCount : 0;
    const uint64_t bytes = uint64_t(GetDibStride(width, bitCount)) * uint64_t(height) +
                           sizeof(BITMAPINFOHEADER) + uint64_t(colors) * sizeof(RGBQUAD);
    if (!Reserve(bytes)) {
        error = QEL_E_TOOLARGE;
        return nullptr;
    }
    DibPtr dib(CreateDibImage(static_cast<int>(width), static_cast<int>(height), bitCount, colors));
    if (!dib)
        error = QEL_E_NOMEMORY;
    return dib;
}

DibPtr CLoadContext::NewMask(int64_t width, int64_t height, QELRESULT& error) {
    DibPtr mask = NewImage(width, height, 1, error);
    if (mask) {
        RGBQUAD* palette = reinterpret_cast<RGBQUAD*>(mask.get() + 1);
        palette[1] = RGBQUAD{255, 255, 255, 0};
    }
    return mask;
}

DibPtr CLoadContext::Copy(const BITMAPINFOHEADER* dib, QELRESULT& error) {
    if (!Reserve(GetDibTotalSize(dib))) {
        error = QEL_E_TOOLARGE;
        return nullptr;
    }
    DibPtr copy(CopyDib(dib));
    if (!copy)
        error = QEL_E_NOMEMORY;
    return copy;
}

bool CLoadContext::Reserve(uint64_t bytes) {
    if (bytes > kMaxLoadBytes || m_used > kMaxLoadBytes - bytes)
        return false;
    m_used += bytes;
    return true;
}

} // namespace QelImageIO
