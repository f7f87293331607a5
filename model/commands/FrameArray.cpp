/*
 * Hands frames over between the array and an animation or a frames list. Both exchanges first swap
 * the array's content into a local vector, reference the incoming frames, and only then give the
 * old ones away, so a frame present on both sides never loses its last reference midway. Running
 * the same exchange again restores both sides.
 */
#include "model/commands/FrameArray.h"

#include "model/frame/AnimFrameList.h"
#include "model/frame/Animation.h"

void CFrameArray::Add(CAnimFrame* frame) {
    if (!frame)
        return;
    // Stored first: when growing the array fails, no reference is left behind.
    m_Frames.push_back(frame);
    frame->AddRef();
}

void CFrameArray::ReleaseAll() {
    std::vector<CAnimFrame*> old;
    // The member is empty before the first Release, so nothing reached from a dying frame finds
    // stale pointers here.
    old.swap(m_Frames);
    for (CAnimFrame* frame : old)
        frame->Release();
}

void CFrameArray::ExchangeWith(CAnimation& animation) {
    std::vector<CAnimFrame*> mine;
    mine.swap(m_Frames);
    for (CAnimFrame* frame : animation.GetFrames()) {
        frame->AddRef();
        m_Frames.push_back(frame);
    }
    // With [A, B] saved and [B, C] in the animation, the array already holds [B, C] here and the
    // animation becomes [A, B].
    ReplaceFrameArray(animation, mine);
    for (CAnimFrame* frame : mine)
        frame->Release();
}

void CFrameArray::ExchangeWith(CAnimFrameList& list) {
    std::vector<CAnimFrame*> mine;
    mine.swap(m_Frames);
    for (CAnimFrame* frame : list) {
        frame->AddRef();
        m_Frames.push_back(frame);
    }
    list.ReleaseAll();
    for (CAnimFrame* frame : mine) {
        list.AddTail(frame);
        frame->Release();
    }
}

void ReplaceFrameArray(CAnimation& animation, const std::vector<CAnimFrame*>& frames) {
    // Held while the container lets go of its own references.
    for (CAnimFrame* frame : frames)
        frame->AddRef();
    while (animation.GetFrameCount() > 0)
        animation.RemoveFrameAt(animation.GetFrameCount() - 1);
    for (CAnimFrame* frame : frames) {
        animation.AddFrame(frame);
        frame->Release();
    }
}
