// CFramesCmd: undoes adding, deleting or duplicating frames by exchanging the document's frame
// array and the frames list's selection with saved ones.
#pragma once

#include "model/commands/FrameArray.h"
#include "model/undo/UndoCmd.h"

class CVantoraDoc;

enum EFramesCmdKind : int {
    kAddFrame = 0,
    kDeleteFrame = 1,
    kDuplicateFrame = 2,
};

class CFramesCmd : public CUndoCmd {
public:
    // Empty snapshots and the kind's Undo text.
    explicit CFramesCmd(int kind);

    // Appends the frame to the saved selection, with a reference.
    void AddFrame(CAnimFrame* frame);
    // Appends the frame to the saved frame array, with a reference.
    void AddSavedFrame(CAnimFrame* frame);

    // The document's frames and the frames list's selection change places with the saved ones;
    // views told with hint 1 and the last selected frame (the first frame without selection).
    void Undo() override;
    void Redo() override;

    const CFrameArray& GetSavedFrames() const { return m_SavedFrames; }
    const CFrameArray& GetSavedSelection() const { return m_SavedSelection; }

protected:
    // Exchanges the selection with the frames list's (nothing without a frames list).
    void ExchangeSelection(CVantoraDoc& doc);
    // The frame to show after an exchange: the last selected one, else the first frame.
    static CAnimFrame* FrameToShow(const CVantoraDoc& doc);
    void SetTexts(std::string undoText, std::string redoText);
    void SetText(bool undo) { SetName(undo ? m_strUndoText : m_strRedoText); }

    CFrameArray m_SavedSelection;
    CFrameArray m_SavedFrames;
    int m_nKind;

private:
    std::string m_strUndoText;
    std::string m_strRedoText;
};
