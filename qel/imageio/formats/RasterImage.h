// The plain image that the small-format codecs (PCX, TGA, PSD, WMF, EMF) read into and write
// from: top-down rows of blue, green, red, alpha bytes. The library turns it into packed DIBs.
#pragma once

#include "platform/WinTypes.h"
#include "qel/imageio/QelLoadBudget.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QelFormats {

// Largest width or height any codec accepts or produces.
constexpr int kMaxImageDimension = 16384;

enum class FormatResult {
    ok = 0,
    malformed,   // truncated, inconsistent or out-of-range data
    unsupported, // a valid file of a kind this codec does not handle
    tooLarge,    // dimensions above the limits
    outOfMemory,
};

struct RasterImage {
    int width = 0;
    int height = 0;
    // Rows of width * 4 bytes, top row first.
    std::vector<BYTE> pixels;
    // False: every alpha byte is 255.
    bool hasAlpha = false;
    // The pixels' bytes, counted against a budget while they live.
    CQelBudgetLease lease;

    // Zero-filled pixels of w x h, counted against the budget when there is one; false (image
    // left empty) when a side is below 1 or above kMaxImageDimension, or the budget is spent.
    bool Allocate(int w, int h, CQelLoadBudget* budget = nullptr);
    void Clear();
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    BYTE* Row(int y) { return pixels.data() + static_cast<size_t>(y) * RowBytes(); }
    const BYTE* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * RowBytes(); }
    size_t RowBytes() const { return static_cast<size_t>(width) * 4; }
};

// Bounds a decoder applies on top of kMaxImageDimension (fuzzing lowers them), and the budget
// its large buffers count against.
struct DecodeLimits {
    int maxDimension = kMaxImageDimension;
    uint64_t maxPixels = uint64_t(kMaxImageDimension) * kMaxImageDimension;
    CQelLoadBudget* budget = nullptr;

    bool Admits(int64_t w, int64_t h) const {
        return w >= 1 && h >= 1 && w <= maxDimension && h <= maxDimension &&
               w <= kMaxImageDimension && h <= kMaxImageDimension &&
               static_cast<uint64_t>(w) * static_cast<uint64_t>(h) <= maxPixels;
    }
};

} // namespace QelFormats
