// CFramesSelection: the frames list's selection (the selected frames in the order they were
// selected, one counted reference each) with its anchor, the fixed end of a Shift range. A frame
// that joins becomes the anchor, so whatever route sets a selection leaves the anchor on its last
// frame; a click then puts it on the clicked frame. A listener hears of every frame that joins or
// leaves, so the list repaints and its commands follow every change.
#pragma once

#include "model/frame/AnimFrameList.h"

#include <functional>

class CFramesSelection : public CAnimFrameList, private TRefListWatcher<CAnimFrame> {
public:
    CFramesSelection();
    ~CFramesSelection();

    // Null when there is none.
    CAnimFrame* GetAnchor() const { return m_pAnchor; }
    // The anchor becomes the frame, held by a reference (null: none); it need not be selected.
    void SetAnchor(CAnimFrame* frame) { ReplaceRef(m_pAnchor, frame); }
    // Called after each frame joins or leaves.
    void SetListener(std::function<void()> changed) { m_Changed = std::move(changed); }

private:
    // The selection watches itself.
    using CAnimFrameList::SetWatcher;

    void OnJoin(CAnimFrame* frame) override;
    void OnLeave(CAnimFrame* frame) override;

    CAnimFrame* m_pAnchor = nullptr;
    std::function<void()> m_Changed;
};
