/*
 * Gives an image its zeroed pixel buffer and takes it away again, keeping the budget lease in step
 * with it.
 */
#include "qel/imageio/formats/RasterImage.h"

namespace QelFormats {

bool RasterImage::Allocate(int w, int h, CQelLoadBudget* budget) {
    Clear();
    if (w < 1 || h < 1 || w > kMaxImageDimension || h > kMaxImageDimension)
        return false;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (!lease.Take(budget, bytes))
        return false;
    pixels.assign(bytes, 0);
    width = w;
    height = h;
    return true;
}

void RasterImage::Clear() {
    width = 0;
    height = 0;
    hasAlpha = false;
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<BYTE>().swap(pixels);
    lease.Reset();
}

} // namespace QelFormats
