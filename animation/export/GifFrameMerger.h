// Equal neighbours of a GIF export merged as the frames pass by: a frame that shows the same
// picture at the same place as the one held adds its delay to it and goes, while the sum fits the
// file's 16 bits; any other frame sends the held one on and is held in its place. Each frame is
// compared once.
#pragma once

#include "animation/export/GifFrameEntry.h"

#include <functional>

class CGifFrameMerger {
public:
    // Receives the merged entries in order; false stops the merging.
    using Emit = std::function<bool(GifFrameEntry&& entry)>;

    explicit CGifFrameMerger(Emit emit) : m_emit(std::move(emit)) {}

    // The next entry (mapped or not: the images are compared as they are). False when an emit
    // refused.
    bool Add(GifFrameEntry&& entry);
    // Sends the entry still held. False when the emit refused.
    bool Finish();

private:
    Emit m_emit;
    GifFrameEntry m_held;
    bool m_holding = false;
};
