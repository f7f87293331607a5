// What a reader gets besides its bytes: the progress reporter and the allocation of the images
// it hands out, checked against the size limits and against the memory budget of one load.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/Progress.h"

#include <cstdint>

namespace QelImageIO {

class CLoadContext {
public:
    explicit CLoadContext(CProgressReporter& progress) : m_progress(progress) {}

    CProgressReporter& Progress() { return m_progress; }

    // A zero-filled image; palette images get all 2^bits entries (black where the file has
    // fewer), so that no pixel value indexes past the palette. Null with the reason in error.
    DibPtr NewImage(int64_t width, int64_t height, int bitCount, QELRESULT& error);
    // A zero-filled (all opaque) 1-bit mask whose palette entry 1 is white.
    DibPtr NewMask(int64_t width, int64_t height, QELRESULT& error);
    // A copy of an image made by this load.
    DibPtr Copy(const BITMAPINFOHEADER* dib, QELRESULT& error);
    // Counts bytes of working memory against the budget; false when it is spent.
    bool Reserve(uint64_t bytes);

private:
    CProgressReporter& m_progress;
    uint64_t m_used = 0;
};

} // namespace QelImageIO
