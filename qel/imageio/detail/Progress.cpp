#include "qel/imageio/detail/Progress.h"

#include <algorithm>

namespace QelImageIO {

void CProgressReporter::Start() {
    if (!m_progress)
        return;
    m_progress->SetRange(0, 100);
    Set(0);
}

void CProgressReporter::Finish() {
    Set(100);
}

void CProgressReporter::SetSpan(double from, double to) {
    m_from = std::clamp(from, 0.0, 1.0);
    m_to = std::clamp(to, m_from, 1.0);
}

void CProgressReporter::Report(double fraction) {
    if (!m_progress)
        return;
    const double at = m_from + (m_to - m_from) * std::clamp(fraction, 0.0, 1.0);
    Set(static_cast<int>(at * 100.0));
}

void CProgressReporter::Set(int percent) {
    // The position only moves forward, and the caller hears of each whole percent once.
    if (!m_progress || percent <= m_last)
        return;
    m_last = percent;
    m_progress->SetPos(percent);
}

} // namespace QelImageIO
