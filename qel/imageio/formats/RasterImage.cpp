#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

bool RasterImage::Allocate(int w, int h) {
    Clear();
    if (w < 1 || h < 1 || w > kMaxImageDimension || h > kMaxImageDimension)
        return false;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    width = w;
    height = h;
    return true;
}

void RasterImage::Clear() {
    width = 0;
    height = 0;
    hasAlpha = false;
    std::vector<BYTE>().swap(pixels);
}

} // namespace QelFormats
