// CModifyDelayCmd: one step that set the delay and the interlace flag of several frames. Each
// entry holds its frame by counted reference with the delay and flag it had; Undo and Redo
// exchange them with the frames' and repaint the frames list.
#pragma once

#include "model/undo/UndoCmd.h"
#include "platform/WinTypes.h"

#include <vector>

class CAnimFrame;

class CModifyDelayCmd : public CUndoCmd {
public:
    // "Undo Modify Delay", no entries.
    CModifyDelayCmd();
    // Releases every frame.
    ~CModifyDelayCmd() override;

    // Appends the frame (a reference added) with its delay (1/100 s) and interlace flag before
    // the edit.
    void AddFrame(CAnimFrame* frame, WORD delay, BOOL interlace);

    // Every frame and its entry exchange delay and interlace flag; the current document's
    // frames list is repainted; "Redo Modify Delay" after Undo, "Undo Modify Delay" after Redo.
    void Undo() override;
    void Redo() override;

    struct SEntry {
        CAnimFrame* frame; // one counted reference
        WORD delay;
        DWORD interlace; // 0 or 1
    };
    const std::vector<SEntry>& GetEntries() const { return m_Entries; }

private:
    void Exchange();

    std::vector<SEntry> m_Entries;
};

// The frame's interlace flag (bit 0x40 of its image-descriptor byte) as 0 or 1, and its setting.
BOOL IsFrameInterlaced(const CAnimFrame& frame);
void SetFrameInterlaced(CAnimFrame& frame, BOOL interlace);
