/*
 * Keeps frames in display order as plain pointers, with one counted reference per array entry and,
 * once a render total is kept, one count per entry in it. Adding stores the pointer, takes the
 * reference and counts 1; removing takes the entry out, counts -1 and then releases. Reversing and
 * swapping move entries without touching references or counts.
 */
#include "model/frame/Animation.h"

#include "model/limits/RenderTally.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// The array holds plain pointers, so its own destruction would release nothing. The tally is still
// alive here, as members go after this body.
CAnimation::~CAnimation() {
    RemoveAll();
}

void CAnimation::AddFrame(CAnimFrame* frame) {
    if (!frame)
        return;
    // Stored first: when growing the array fails, no reference is left behind.
    m_Frames.push_back(frame);
    frame->AddRef();
    if (m_pTally)
        m_pTally->CountFrame(*frame, 1);
}

void CAnimation::InsertFrameAt(int index, CAnimFrame* frame) {
    if (index < 0 || index > GetFrameCount())
        throw std::invalid_argument("CAnimation::InsertFrameAt: index out of range");
    // The index is checked before this, so a bad one throws even for a null frame.
    if (!frame)
        return;
    m_Frames.insert(m_Frames.begin() + index, frame);
    frame->AddRef();
    if (m_pTally)
        m_pTally->CountFrame(*frame, 1);
}

int CAnimation::FindFrame(const CAnimFrame* frame) const {
    // Compares pointers, so for a frame added twice the first position is returned.
    auto it = std::find(m_Frames.begin(), m_Frames.end(), frame);
    return it == m_Frames.end() ? -1 : static_cast<int>(it - m_Frames.begin());
}

void CAnimation::RemoveFrameAt(int index) {
    if (index < 0 || index >= GetFrameCount())
        throw std::invalid_argument("CAnimation::RemoveFrameAt: index out of range");
    CAnimFrame* frame = m_Frames[size_t(index)];
    m_Frames.erase(m_Frames.begin() + index);
    // Counted out before the release, which may destroy the frame the tally reads.
    if (m_pTally)
        m_pTally->CountFrame(*frame, -1);
    frame->Release();
}

void CAnimation::ReverseFrames() {
    std::reverse(m_Frames.begin(), m_Frames.end());
}

void CAnimation::RemoveAll() {
    // The array is emptied before the frames go, so nothing sees a released frame in it.
    std::vector<CAnimFrame*> frames;
    frames.swap(m_Frames);
    if (m_pTally)
        for (CAnimFrame* frame : frames)
            m_pTally->CountFrame(*frame, -1);
    for (CAnimFrame* frame : frames)
        frame->Release();
    ResetSettings();
}

void CAnimation::SwapContents(CAnimation& other) noexcept {
    std::swap(m_nWidth, other.m_nWidth);
    std::swap(m_nHeight, other.m_nHeight);
    std::swap(m_nImportTransparentIndex, other.m_nImportTransparentIndex);
    std::swap(m_crImportColor, other.m_crImportColor);
    std::swap(m_nImportKind, other.m_nImportKind);
    m_Frames.swap(other.m_Frames);
    std::swap(m_bLoopForever, other.m_bLoopForever);
    std::swap(m_nLoopCount, other.m_nLoopCount);
    std::swap(m_nColors, other.m_nColors);
    std::swap(m_nDither, other.m_nDither);
    std::swap(m_nIntensity, other.m_nIntensity);
    std::swap(m_crMatte, other.m_crMatte);
    std::swap(m_bOldBrowser, other.m_bOldBrowser);
    std::swap(m_nJpegQuality, other.m_nJpegQuality);
    // The tally counts the frames and the background, which move with it.
    m_pTally.swap(other.m_pTally);
}

void CAnimation::KeepRenderTally() {
    if (m_pTally)
        return;
    // A tally started late has to catch up with the frames already stored; later changes adjust it
    // one by one.
    m_pTally = std::make_unique<CRenderTally>();
    for (CAnimFrame* frame : m_Frames)
        m_pTally->CountFrame(*frame, 1);
}

// Repeats the defaults of the class declaration; a default changed in one place must be changed in
// the other.
void CAnimation::ResetSettings() {
    m_nWidth = 0;
    m_nHeight = 0;
    m_nImportTransparentIndex = 0;
    m_nImportKind = 0;
    m_bLoopForever = 1;
    m_nLoopCount = 1;
    m_nColors = 256;
    m_nDither = 0;
    m_nIntensity = 100;
    m_crMatte = 0xFFFFFF;
    m_bOldBrowser = 1;
    m_nJpegQuality = 90;
}

void CAnimation::ReserveFrames(int count) {
    // A negative count cast to size_t would be huge and make reserve throw.
    if (count > 0)
        m_Frames.reserve(size_t(count));
}
