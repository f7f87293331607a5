/*
 * Turns computed coordinates and extents into bounded pixel values and image sides, and prepares
 * the grey mask that bevels start from.
 */
#include "model/element/ElementRender.h"

#include "dib/DibHelpers.h"

#include <agg_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

LONG RoundToPixel(double v) {
    constexpr double kLimit = 1e9;
    const double r = std::floor(v + 0.5);
    // Halves go up, so 2.5 gives 3 and -2.5 gives -2. NaN fails the first comparison and ends at
    // -1e9.
    return static_cast<LONG>(r > -kLimit ? (r < kLimit ? r : kLimit) : -kLimit);
}

// An extent of 0.4 is refused, 0.5 gives 1, and side is left unwritten on refusal.
bool ToImageSide(double extent, int& side) {
    const double v = std::floor(std::fabs(extent) + 0.5);
    // The negated test also refuses NaN.
    if (!(v >= 1.0 && v <= std::numeric_limits<int32_t>::max()))
        return false;
    side = static_cast<int>(v);
    return true;
}

BITMAPINFOHEADER* CreateGreyMask(int64_t width, int64_t height) {
    constexpr int64_t kMaxSide = std::numeric_limits<int32_t>::max();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return nullptr;
    BITMAPINFOHEADER* mask =
        CreateDibImage(static_cast<int>(width), static_cast<int>(height), 8, 256);
    if (!mask)
        return nullptr;
    // The palette starts right after the header, four bytes per entry.
    BYTE* palette = reinterpret_cast<BYTE*>(mask) + mask->biSize;
    for (int i = 0; i < 256; ++i) {
        palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<BYTE>(i);
        palette[4 * i + 3] = 0;
    }
    return mask;
}

bool HasVertices(const QelVecLib::CQelPathStorage& path) {
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
        double x = 0, y = 0;
        // Stop and end-of-polygon commands do not count, so a path holding only those is empty.
        if (agg::is_vertex(path.vertex(i, &x, &y)))
            return true;
    }
    return false;
}
