/*
 * Forwards captions, ranges and positions to the platform's progress display, which is looked up
 * again at each call, so updates are dropped while there is none. The two progress classes and the
 * free functions share that one display and keep no count of openings, so an End from one of them
 * ends it for all.
 */
#include "animation/export/ExportProgress.h"

#include "platform/Hooks.h"

void CStatusProgressSink::Begin(const std::string& caption, int range, int base) {
    m_nLow = 0;
    m_nHigh = range;
    m_nBase = base;
    if (IProgressDisplay* display = GetProgressDisplay()) {
        display->SetRange(0, range);
        display->Begin(caption);
        display->SetPos(base);
    }
}

// The product is truncated before the base is added: range 50, base 10 and fraction 0.33 give 16 +
// 10 = 26.
void CStatusProgressSink::Step(double fraction) {
    // The display repaints itself on SetPos; no other input is handled meanwhile.
    const int pos = static_cast<int>(double(m_nHigh - m_nLow) * fraction) + m_nBase;
    if (IProgressDisplay* display = GetProgressDisplay())
        display->SetPos(pos);
}

void CStatusProgressSink::End() {
    EndStatusProgress();
}

void CQuantizerProgress::Begin() {
    // Reset before the caption appears, so the phase does not open at an earlier position.
    SetPos(0);
    if (IProgressDisplay* display = GetProgressDisplay())
        display->Begin(m_strCaption);
}

void CQuantizerProgress::SetRange(int low, int high) {
    if (IProgressDisplay* display = GetProgressDisplay())
        display->SetRange(low, high);
}

void CQuantizerProgress::SetPos(int pos) {
    // Kept even when there is no display to show it.
    m_nPos = pos;
    if (IProgressDisplay* display = GetProgressDisplay())
        display->SetPos(pos);
}

void CQuantizerProgress::End() {
    EndStatusProgress();
}

void BeginStatusProgress(const std::string& caption) {
    if (IProgressDisplay* display = GetProgressDisplay()) {
        display->SetRange(0, 100);
        display->SetPos(0);
        display->Begin(caption);
    }
}

void SetStatusProgressPos(int pos) {
    if (IProgressDisplay* display = GetProgressDisplay())
        display->SetPos(pos);
}

void EndStatusProgress() {
    if (IProgressDisplay* display = GetProgressDisplay())
        display->End();
}
