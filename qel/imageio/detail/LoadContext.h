// What a reader gets besides its bytes: the progress reporter, whether the load wants all the
// images of the file or only its first, and the allocation of the images it hands out and of its
// other large buffers, checked against the size limits and counted against the memory budget of
// the load.
#pragma once

#include "dib/DibHelpers.h"
#include "qel/imageio/QelLoadBudget.h"
#include "qel/imageio/QelResult.h"
#include "qel/imageio/detail/Progress.h"

#include <cstdint>

namespace QelImageIO {

// The images a load reads: every image of the file, or only the first, as from a file of one
// image (an animation's later frames are not read at all).
enum class ELoadScope { kAllImages, kFirstImage };

class CLoadContext {
public:
    // With a budget of the library's limit of its own.
    explicit CLoadContext(CProgressReporter& progress)
        : m_progress(progress), m_budget(m_ownBudget) {}
    CLoadContext(CProgressReporter& progress, CQelLoadBudget& budget,
                 ELoadScope scope = ELoadScope::kAllImages)
        : m_progress(progress), m_budget(budget), m_scope(scope) {}

    CProgressReporter& Progress() { return m_progress; }
    CQelLoadBudget& Budget() { return m_budget; }
    bool FirstImageOnly() const { return m_scope == ELoadScope::kFirstImage; }

    // A zero-filled image; palette images get all 2^bits entries (black where the file has
    // fewer), so that no pixel value indexes past the palette. Null with the reason in error.
    DibPtr NewImage(int64_t width, int64_t height, int bitCount, QELRESULT& error);
    // A zero-filled (all opaque) 1-bit mask whose palette entry 1 is white.
    DibPtr NewMask(int64_t width, int64_t height, QELRESULT& error);
    // A copy of an image made by this load.
    DibPtr Copy(const BITMAPINFOHEADER* dib, QELRESULT& error);
    // Frees an image made by this load and gives its bytes back to the budget.
    void Free(DibPtr& dib);
    // Counts bytes of working memory against the budget; false when it is spent.
    bool Reserve(uint64_t bytes) { return m_budget.Reserve(bytes); }
    void Release(uint64_t bytes) { m_budget.Release(bytes); }

private:
    CProgressReporter& m_progress;
    CQelLoadBudget m_ownBudget;
    CQelLoadBudget& m_budget;
    ELoadScope m_scope = ELoadScope::kAllImages;
};

// Bytes of a packed DIB with its header and palette, as a load counts them.
uint64_t DibBytes(int64_t width, int64_t height, int bitCount);

} // namespace QelImageIO
