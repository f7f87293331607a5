#include "animation/export/GifFrameMerger.h"

#include "qel/framekit/CompareFrame.h"

bool CGifFrameMerger::Add(GifFrameEntry&& entry) {
    // Cropped images of an object sliding over a transparent banner are equal at different
    // places, so the place is part of the picture. A frame's delay is 16 bits in the file:
    // frames whose summed delay does not fit stay apart, so the animation keeps its whole time.
    const unsigned delay = unsigned(m_held.delay) + unsigned(entry.delay);
    if (m_holding && delay <= 0xFFFFu && m_held.x == entry.x && m_held.y == entry.y &&
        CompareFrame(m_held.colour.get(), m_held.mask.get(), entry.colour.get(),
                     entry.mask.get())) {
        m_held.delay = static_cast<WORD>(delay);
        return true;
    }
    if (m_holding && !m_emit(std::move(m_held)))
        return false;
    m_held = std::move(entry);
    m_holding = true;
    return true;
}

bool CGifFrameMerger::Finish() {
    if (!m_holding)
        return true;
    m_holding = false;
    return m_emit(std::move(m_held));
}
