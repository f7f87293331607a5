// The memory an import holds at once: the images the image library handed over and the frames
// made from them, counted against the same budget as the library's own load.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>

class CImportBudget {
public:
    // The image library's budget of one load.
    CImportBudget();
    explicit CImportBudget(uint64_t limit) : m_limit(limit) {}

    // Counts the bytes; false, and nothing counted, when they would pass the limit.
    bool Reserve(uint64_t bytes);
    // Takes back bytes counted before.
    void Release(uint64_t bytes);

    uint64_t Used() const { return m_used; }
    // The most that was ever counted at once.
    uint64_t Peak() const { return m_peak; }
    uint64_t Limit() const { return m_limit; }

    // Block size of a 32-bit image; of an image held already (0 for null).
    static uint64_t ImageBytes(int64_t width, int64_t height);
    static uint64_t BytesOf(const BITMAPINFOHEADER* dib);
    // Whether the image library would make an image of this size at all.
    static bool AdmitsImage(int64_t width, int64_t height);

private:
    uint64_t m_limit;
    uint64_t m_used = 0;
    uint64_t m_peak = 0;
};
