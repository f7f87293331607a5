#include "animation/export/GifFrameMerger.h"

#include "qel/framekit/CompareFrame.h"

#include <algorithm>

bool CGifFrameMerger::Add(GifFrameEntry&& entry) {
    // Cropped images of an object sliding over a transparent banner are equal at different
    // places, so the place is part of the picture.
    if (m_holding && m_held.x == entry.x && m_held.y == entry.y &&
        CompareFrame(m_held.colour.get(), m_held.mask.get(), entry.colour.get(),
                     entry.mask.get())) {
        // Saturates: two long delays must not wrap into a short one.
        m_held.delay = static_cast<WORD>(
            std::min<unsigned>(0xFFFFu, unsigned(m_held.delay) + unsigned(entry.delay)));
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
