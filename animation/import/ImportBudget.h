// The memory an import holds at once: the image library's budget of one load, handed to the load
// itself and then counting the frames made from the images it handed over.
#pragma once

#include "platform/WinTypes.h"
#include "qel/imageio/QelLoadBudget.h"

#include <cstdint>

class CImportBudget : public CQelLoadBudget {
public:
    // The image library's budget of one load.
    CImportBudget() = default;
    explicit CImportBudget(uint64_t limit) : CQelLoadBudget(limit) {}

    // Block size of a 32-bit image; of an image held already (0 for null).
    static uint64_t ImageBytes(int64_t width, int64_t height);
    static uint64_t BytesOf(const BITMAPINFOHEADER* dib);
    // Whether the image library would make an image of this size at all.
    static bool AdmitsImage(int64_t width, int64_t height);
};
