// CEditBannerView: the canvas of the Compose tab. It draws the current frame of the banner over
// a hatched backdrop with a sunken frame and a transparency checkerboard, converts between
// window and banner coordinates at its zoom, hands the mouse to the active tool, moves the
// selection with the arrow keys, selects the tools by command and carries out the object
// commands on the current frame. It keeps the frame that the Compose tab shows and edits, the
// current frame, with a counted reference; nothing acts while there is none. It watches that
// frame's selection, so that whatever changes it, the commands that act on it follow.
#pragma once

#include "model/document/DocView.h"
#include "model/object/RefList.h"
#include "platform/WinTypes.h"
#include "shell/ViewMapping.h"
#include "widgets/DocViewRegistration.h"
#include "widgets/OriginalView.h"

#include <optional>
#include <string>

class CCommandRouter;
class CEditTool;
class CObjItem;
class CVantoraDoc;
class ISelectionListener;
class QCursor;

class CEditBannerView : public COriginalView, public IEditView, private TRefListWatcher<CObjItem> {
    Q_OBJECT
public:
    explicit CEditBannerView(QWidget* parent = nullptr);
    ~CEditBannerView() override;

    // The frame shown and edited; null while there is none.
    CAnimFrame* GetCurrentFrame() const override { return m_pFrame; }
    // Hint 1 makes the frame current (null: none) and fits the scroll sizes; hint 2 makes a
    // frame current that differs; every hint refreshes the properties bar for the selection and
    // repaints.
    void OnUpdate(IDocView* sender, int hint, CAnimFrame* frame) override;
    // Scroll sizes, the select tool, and the paint toolbar's pickers at their first items.
    void OnInitialUpdate() override;
    // The view's commands: tools, zoom steps, the object commands and the colour picks.
    void RegisterCommands(CCommandRouter& router);

    // Coordinates (see CViewMapping).
    CViewMapping GetMapping() const;
    POINT ClientToScroll(POINT client) const;
    POINT DocFromView(POINT scroll) const;
    SViewPoint DocToView(POINT doc) const;
    SViewRect DocToViewRect(const SViewRect& doc) const;
    // A scroll rectangle in client coordinates, cut to the window; empty outside it.
    RECT ScrollToClient(const SViewRect& scroll) const;
    // Scrolls while a drag leaves the window (the point in client coordinates) towards the part
    // of the banner that lies beyond that edge.
    void AutoScroll(POINT client);

    // The active tool and the drawing mode its command set: 0 select, 8 line, 9 and 10 the
    // curves, 11..28 the preset shapes, 32 polygon, 1023.. and 2046.. the two symbol sets.
    CEditTool* GetTool() const { return m_pTool; }
    int GetMode() const { return m_nMode; }
    // Chooses the tool of a tool command (the select tool for any other id); a drag under way
    // is cancelled first.
    void OnToolCommand(UINT id);
    // Cancels the active tool's drag or creation.
    void CancelTool();
    // A drag or creation holds the mouse: a select drag armed by a press, an outline being
    // drawn, or the mouse captured by the tool.
    bool IsDragging() const;
    // A drawing by clicks is under way (a polygon, a line or curve placed point by point): the
    // tool holds the mouse between clicks while no button is held.
    bool IsDrawingByClicks() const;
    // Ahead of a command: Undo cancels a drag or drawing under way, as Escape does, and is
    // taken (true); a command that leaves the document as it is lets a drawing by clicks go
    // on; any other command ends what is under way first.
    bool OnBeforeCommand(UINT id);
    // Zoom in (1/2 gives 1), zoom out (1 gives 1/2), actual size.
    void OnZoomIn();
    void OnZoomOut();
    void OnActualSize();

    // What the tools use.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const { return m_bCaptured; }
    // Where the mouse was last seen, in client coordinates.
    POINT GetMousePoint() const { return m_ptMouse; }
    // Repaints the scroll rectangle, cut to the window.
    void InvalidateScrollRect(const SViewRect& scroll);
    void InvalidateView();
    // Who is told of the selection (the properties bar); null for none.
    void SetSelectionListener(ISelectionListener* listener) { m_pSelectionListener = listener; }
    // The listener shows the item, or the banner for null; nothing without a listener.
    void RefreshPropertiesBar(CObjItem* item);
    // ... the last selected item of the current frame.
    void RefreshPropertiesBarForSelection();
    // The listener shows its tab `index` (for a new text object, a new button).
    void ActivatePropertiesTab(int index);
    // A short message in the main window's status bar; nothing without one.
    void ShowStatusMessage(const std::string& text);
    // Why a command or tool was refused by a limit, on the status bar; nothing when empty.
    void ShowRefusal(const std::string& refusal);

    // Object commands on the current frame; each does nothing without one.
    void OnAddImageObject();
    void OnAddTextObject();
    // Asks first; one "Delete" command even when nothing is selected.
    void DeleteSelectedObjects();
    // Puts the selection on the clipboard; false, with a message, when the clipboard does not
    // take it.
    bool CopySelectedObjects();
    // Copies, and deletes only after the copy succeeded.
    void CutSelectedObjects();
    void PasteObjects();
    void DuplicateSelectedObjects();
    void CombineSelectedObjects();
    void MakeFrameSingleObject();
    void MoveToFront();
    void MoveForward();
    void MoveToBack();
    void MoveBackward();
    // A preset object's item (kind 8 text, 10 button) on top of the current frame, selected.
    void AddPresetObject(CObjItem* item, int kind);
    // The paint toolbar's fill (stroke) colour becomes the colour of new objects and of the
    // selected vector objects painted with a solid fill (stroke).
    void OnPickFilledColor();
    void OnPickStrokenColor();

signals:
    // An item joined or left the current frame's selection, by whatever route, or another frame
    // became current.
    void selectionChanged();

protected:
    void OnZoomChanging() override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void OnJoin(CObjItem*) override { emit selectionChanged(); }
    void OnLeave(CObjItem*) override { emit selectionChanged(); }
    void SetCurrentFrame(CAnimFrame* frame);
    void SetTool(CEditTool* tool, int mode);
    // Moves the selection by the step with one command (the arrow keys).
    void MoveSelectionBy(int dx, int dy);
    // The paint toolbar's pickers show the item of a tool command.
    void SetPickerItems(UINT id);
    CVantoraDoc* Document() const;

    CAnimFrame* m_pFrame = nullptr; // one counted reference
    CEditTool* m_pTool = nullptr;
    int m_nMode = 0;
    bool m_bCaptured = false;
    bool m_bButtonDown = false; // the left button, as the last press or release left it
    POINT m_ptMouse{-1, -1};
    ISelectionListener* m_pSelectionListener = nullptr;
    CDocViewRegistration m_Registration{this};
};
