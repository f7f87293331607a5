// The editing view's commands: the tools and zoom steps, and the object commands on the current
// frame.
#include "shell/EditBannerView.h"
#include "widgets/ImageFileDialogs.h"

#include "animation/import/DocFrameOperations.h"
#include "model/app/VantoraApp.h"
#include "model/commands/ObjectsCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/edit/SelectionEdits.h"
#include "model/frame/AnimFrame.h"
#include "model/limits/DocLimitChecks.h"
#include "model/project/ClipboardTransfer.h"
#include "model/project/RefHolder.h"
#include "platform/Clipboard.h"
#include "platform/Hooks.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/EditTool.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/FileChooser.h"

#include <QPointer>

namespace {

// The view modes of the tools.
constexpr int kSelectMode = 0;
constexpr int kLineMode = 8;
constexpr int kCurve3Mode = 9;
constexpr int kCurve4Mode = 10;
constexpr int kPolygonMode = 32;
constexpr int kTextMode = 6;
// A command id less this is the mode of a preset shape, or of a symbol of either set.
constexpr int kShapeModeBase = 32841;
constexpr int kSymbol1ModeBase = 45304;
constexpr int kSymbol2ModeBase = 45281;
// ... and less this, the symbol the picker shows.
constexpr int kSymbol1ItemBase = 45271;
// One command id yields both numbers of a symbol, and they differ: the item is the mode plus 33 in
// the first set and plus 34 in the second. An id of 46335 gives mode 1031 and item 1064.
constexpr int kSymbol2ItemBase = 45247;
// The limit in both directions: 8 is eight times the size, -8 one eighth. Here it only disables
// the zoom commands at either end.
constexpr int kMaxZoom = 8;

// Commands that leave the document and the view as they are and open no window of the
// program's own: copying, the help and support pages. A zoom or a bar shown or hidden moves the
// banner under the points a drawing by clicks keeps.
bool LeavesDocumentAndViewAsTheyAre(UINT id) {
    // An id not listed counts as a change, so a new command ends a drawing by clicks unless it is
    // added here.
    switch (id) {
    case ID_EDIT_COPY:
    case ID_HELP_FINDER:
    case ID_CONTEXT_HELP:
    case ID_DEFAULT_HELP:
    case ID_BUGS_REPORT:
        return true;
    default:
        return false;
    }
}

const char kDeleteQuestion[] = "Are you sure you want to delete the selected object(s)?";
const char kPasteFailed[] = "Pasting objects from the clipboard failed!";
const char kCopyFailed[] =
    "The selected object(s) could not be put on the clipboard; nothing was changed.";

// Tab mode 0 is the Compose tab. Without an application object the answer is false, which disables
// the commands that ask.
bool ComposeTabActive() {
    const CVantoraApp* app = AfxGetApp();
    return app && app->m_nMainTabMode == 0;
}

} // namespace

// Maps a command id to a tool and a mode, then brings the toolbar's pickers into line. The mode is
// what the update handlers compare to check a button, and it is also what tells apart the shapes,
// or the symbols, that share one tool. Shape id 32852 gives mode 11. SetTool cancels the old tool
// whichever branch is taken.
void CEditBannerView::OnToolCommand(UINT id) {
    const int code = int(id);
    if (id >= ID_SHAPE_FIRST && id <= ID_SHAPE_LAST)
        SetTool(GetShapeTool(), code - kShapeModeBase);
    else if (id == ID_POLYGON_TOOL)
        SetTool(GetPolygonTool(), kPolygonMode);
    else if (id == ID_LINE_TOOL)
        SetTool(GetLineTool(), kLineMode);
    else if (id == ID_CURVE3_TOOL)
        SetTool(GetCurve3Tool(), kCurve3Mode);
    else if (id == ID_CURVE4_TOOL)
        SetTool(GetCurve4Tool(), kCurve4Mode);
    else if (id >= ID_SYMBOL1_FIRST && id <= ID_SYMBOL1_LAST)
        SetTool(GetSymbolTool(), code - kSymbol1ModeBase);
    else if (id >= ID_SYMBOL2_FIRST && id <= ID_SYMBOL2_LAST)
        SetTool(GetSymbolTool(), code - kSymbol2ModeBase);
    else
        SetTool(GetSelectTool(), kSelectMode);
    SetPickerItems(id);
}

void CEditBannerView::SetPickerItems(UINT id) {
    CEditBannerFrameWnd* compose = FindComposeFrame(this);
    if (!compose)
        return;
    // Ids outside the ranges below, such as the select tool or the polygon, leave each picker on
    // its last item.
    const int code = int(id);
    if (id >= ID_SHAPE_FIRST && id <= ID_SHAPE_LAST)
        compose->SetShapeItem(code - kShapeModeBase);
    else if (id >= ID_LINE_TOOL && id <= ID_CURVE4_TOOL)
        compose->SetCurveItem(900 + code - int(ID_LINE_TOOL));
    else if (id >= ID_SYMBOL1_FIRST && id <= ID_SYMBOL1_LAST)
        compose->SetSymbolItem(code - kSymbol1ItemBase);
    else if (id >= ID_SYMBOL2_FIRST && id <= ID_SYMBOL2_LAST)
        compose->SetSymbolItem(code - kSymbol2ItemBase);
}

bool CEditBannerView::OnBeforeCommand(UINT id) {
    // With nothing under way the command runs as usual, and Undo reaches the document's own
    // handler.
    if (!IsDragging())
        return false;
    // Undo takes back what is under way, not the step before it.
    if (id == ID_EDIT_UNDO) {
        CancelTool();
        // True stops the command here, so one Undo never both cancels a drag and takes back a
        // finished step.
        return true;
    }
    // Only a drawing by clicks may go on. A drag with the button held is ended even by a harmless
    // command such as Copy.
    if (IsDrawingByClicks() && LeavesDocumentAndViewAsTheyAre(id))
        return false;
    // The drag keeps the selection and positions from its start, which an edit would leave
    // stale: it ends first, as Escape ends it.
    CancelTool();
    // The command itself still runs, now on a document with nothing under way.
    return false;
}

// Binds command ids to handlers and to the update functions that enable or check their buttons.
// The update functions read m_nMode, m_nZoom, the frame and the selection when they are called, so
// a state change shows only after the router's next update.
void CEditBannerView::RegisterCommands(CCommandRouter& router) {
    // A selection changed with no update of the document after it (a click on empty canvas, a
    // Ctrl+click) brings the commands up to date too, once control is back in the event loop.
    connect(this, &CEditBannerView::selectionChanged, &router, &CCommandRouter::ScheduleUpdate,
            Qt::UniqueConnection);
    // The hook sees a command's id ahead of its handler. The QPointer turns null when the view is
    // destroyed, and the hook then lets the command through.
    router.AddBeforeCommand([view = QPointer<CEditBannerView>(this)](UINT id) {
        return view && view->OnBeforeCommand(id);
    });
    // The mode is captured by value and compared on each update, so at most one of the tools
    // checked this way is shown as chosen.
    auto checkMode = [this](int mode) {
        return [this, mode](CCmdUI& ui) { ui.SetCheck(m_nMode == mode ? 1 : 0); };
    };
    auto tool = [this](UINT id) { return [this, id] { OnToolCommand(id); }; };
    router.Add(ID_SELECT_TOOL, tool(ID_SELECT_TOOL));
    router.AddUpdate(ID_SELECT_TOOL, checkMode(kSelectMode));
    router.AddRange(ID_SHAPE_FIRST, ID_SHAPE_LAST, [this](UINT id) { OnToolCommand(id); });
    // One handler serves the whole range: the id being updated is turned back into a mode by the
    // subtraction OnToolCommand uses. The two must keep the same base or the wrong button is
    // checked.
    router.AddUpdateRange(ID_SHAPE_FIRST, ID_SHAPE_LAST, [this](CCmdUI& ui) {
        ui.SetCheck(m_nMode == int(ui.m_nID) - kShapeModeBase ? 1 : 0);
    });
    router.Add(ID_POLYGON_TOOL, tool(ID_POLYGON_TOOL));
    router.AddUpdate(ID_POLYGON_TOOL, checkMode(kPolygonMode));
    router.Add(ID_LINE_TOOL, tool(ID_LINE_TOOL));
    router.AddUpdate(ID_LINE_TOOL, checkMode(kLineMode));
    router.Add(ID_CURVE3_TOOL, tool(ID_CURVE3_TOOL));
    router.Add(ID_CURVE4_TOOL, tool(ID_CURVE4_TOOL));
    router.AddRange(ID_SYMBOL1_FIRST, ID_SYMBOL1_LAST, [this](UINT id) { OnToolCommand(id); });
    router.AddUpdateRange(ID_SYMBOL1_FIRST, ID_SYMBOL1_LAST, [this](CCmdUI& ui) {
        ui.SetCheck(m_nMode == int(ui.m_nID) - kSymbol1ModeBase ? 1 : 0);
    });
    router.AddRange(ID_SYMBOL2_FIRST, ID_SYMBOL2_LAST, [this](UINT id) { OnToolCommand(id); });
    router.AddUpdateRange(ID_SYMBOL2_FIRST, ID_SYMBOL2_LAST, [this](CCmdUI& ui) {
        ui.SetCheck(m_nMode == int(ui.m_nID) - kSymbol2ModeBase ? 1 : 0);
    });
    router.Add(ID_ADD_TEXT_OBJECT, [this] { OnAddTextObject(); });
    router.AddUpdate(ID_ADD_TEXT_OBJECT, [this](CCmdUI& ui) {
        ui.Enable(m_pFrame != nullptr);
        ui.SetCheck(m_nMode == kTextMode ? 1 : 0);
    });

    router.Add(ID_ZOOM_IN, [this] { OnZoomIn(); });
    // At 8 there is no further step, so the command is disabled; zooming out stops likewise at -8.
    router.AddUpdate(ID_ZOOM_IN, [this](CCmdUI& ui) { ui.Enable(m_nZoom != kMaxZoom); });
    router.Add(ID_ZOOM_OUT, [this] { OnZoomOut(); });
    router.AddUpdate(ID_ZOOM_OUT, [this](CCmdUI& ui) { ui.Enable(m_nZoom != -kMaxZoom); });
    router.Add(ID_ACTUAL_SIZE, [this] { OnActualSize(); });
    router.AddUpdate(ID_ACTUAL_SIZE, [this](CCmdUI& ui) { ui.Enable(m_nZoom != 1); });

    router.Add(ID_PICK_FILLED_COLOR, [this] { OnPickFilledColor(); });
    router.Add(ID_PICK_STROKEN_COLOR, [this] { OnPickStrokenColor(); });

    // Object commands: on the Compose tab with a frame, most of them with a selection.
    auto withSelection = [this](int least) {
        return [this, least](CCmdUI& ui) {
            ui.Enable(ComposeTabActive() && m_pFrame && m_pFrame->m_SelList.GetCount() >= least);
        };
    };
    const struct {
        UINT id;
        void (CEditBannerView::*handler)();
        int least;
    } selectionCommands[] = {
        {ID_EDIT_CLEAR, &CEditBannerView::DeleteSelectedObjects, 1},
        {ID_DELETE_OBJECTS, &CEditBannerView::DeleteSelectedObjects, 1},
        {ID_EDIT_CUT, &CEditBannerView::CutSelectedObjects, 1},
        {ID_DUPLICATE_OBJECTS, &CEditBannerView::DuplicateSelectedObjects, 1},
        {ID_MOVE_TO_FRONT, &CEditBannerView::MoveToFront, 1},
        {ID_MOVE_FORWARD, &CEditBannerView::MoveForward, 1},
        {ID_MOVE_TO_BACK, &CEditBannerView::MoveToBack, 1},
        {ID_MOVE_BACKWARD, &CEditBannerView::MoveBackward, 1},
        {ID_COMBINE_OBJECTS, &CEditBannerView::CombineSelectedObjects, 2},
    };
    for (const auto& c : selectionCommands) {
        // The handler is copied into the lambda, because the table is a local that is gone when
        // this function returns, while the router keeps the lambda.
        router.Add(c.id, [this, handler = c.handler] { (this->*handler)(); });
        router.AddUpdate(c.id, withSelection(c.least));
    }
    // Kept out of the table because CopySelectedObjects returns a bool and the table holds
    // handlers that return nothing.
    router.Add(ID_EDIT_COPY, [this] { CopySelectedObjects(); });
    router.AddUpdate(ID_EDIT_COPY, withSelection(1));
    router.Add(ID_EDIT_PASTE, [this] { PasteObjects(); });
    router.AddUpdate(ID_EDIT_PASTE, [this](CCmdUI& ui) {
        // Pasting needs no selection, only a frame to paste into and something on the clipboard to
        // take.
        ui.Enable(ComposeTabActive() && m_pFrame && IsPasteAvailable());
    });
    router.Add(ID_MAKE_FRAME_SINGLE_OBJECT, [this] { MakeFrameSingleObject(); });
    router.AddUpdate(ID_MAKE_FRAME_SINGLE_OBJECT, [this](CCmdUI& ui) {
        // Works on the frame's whole list of objects, so it asks for at least one object and no
        // selection.
        ui.Enable(ComposeTabActive() && m_pFrame && !m_pFrame->m_ObjList.IsEmpty());
    });
    router.Add(ID_ADD_IMAGE_OBJECT, [this] {
        // The select tool is chosen before the file dialog opens, so no drawing is left waiting
        // behind it. It stays chosen even if the dialog is cancelled.
        OnToolCommand(ID_SELECT_TOOL);
        OnAddImageObject();
    });
    router.AddUpdate(ID_ADD_IMAGE_OBJECT, [this](CCmdUI& ui) { ui.Enable(m_pFrame != nullptr); });
}

void CEditBannerView::OnAddImageObject() {
    CVantoraDoc* doc = Document();
    if (!doc || !m_pFrame)
        return;
    FileChooserRequest request;
    request.mode = FileChooserRequest::OpenFile;
    request.kind = FileChooserRequest::Pictures;
    request.parent = this;
    request.caption = QStringLiteral("Add Image Object");
    request.filters = ImageFileFilters();
    const QStringList chosen = ChooseImageFiles(request);
    // A cancelled dialog gives an empty list; past this test front() is valid. Only the first file
    // is added.
    if (chosen.isEmpty())
        return;
    std::string refusal;
    AddImageObjectsFromFiles(*doc, chosen.front().toStdString(), &refusal);
    ShowRefusal(refusal);
}

// A command refused by a limit leaves everything as it was and says why on the status bar.
void CEditBannerView::ShowRefusal(const std::string& refusal) {
    if (!refusal.empty())
        ShowStatusMessage(refusal);
}

void CEditBannerView::OnAddTextObject() {
    CVantoraDoc* doc = Document();
    if (!doc || !m_pFrame)
        return;
    std::string refusal;
    CObjItem* item = AddTextObject(*doc, *m_pFrame, &refusal);
    // A null item means that nothing was added. The tool and the properties bar then stay as they
    // were, and the reason, if one was given, goes to the status bar.
    if (!item) {
        ShowRefusal(refusal);
        return;
    }
    RefreshPropertiesBar(item);
    ActivatePropertiesTab(1);
    // Chosen last and only on success, so that the new text can be moved or edited at once.
    OnToolCommand(ID_SELECT_TOOL);
}

void CEditBannerView::DeleteSelectedObjects() {
    CVantoraDoc* doc = Document();
    if (!doc || !m_pFrame)
        return;
    // Any answer but Yes, including a closed box, leaves the objects alone. The box comes up even
    // with nothing selected, if this is reached while the command is not disabled.
    if (AfxMessageBox(kDeleteQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The box may have run events: the frame is looked at again.
    if (m_pFrame)
        ::DeleteSelectedObjects(*doc, *m_pFrame);
}

bool CEditBannerView::CopySelectedObjects() {
    if (!m_pFrame)
        return false;
    // The leading :: calls the free function, whose name this method hides. The same holds for the
    // other object commands that share a name with one.
    if (::CopySelectedObjects(*m_pFrame))
        return true;
    AfxMessageBox(kCopyFailed, MB_OK | MB_ICONSTOP);
    return false;
}

void CEditBannerView::CutSelectedObjects() {
    // A failed copy has already shown its message, and nothing is deleted. If the copy succeeds
    // but the delete question is answered with No, the objects stay and are on the clipboard as
    // well.
    if (CopySelectedObjects())
        DeleteSelectedObjects();
}

void CEditBannerView::PasteObjects() {
    CVantoraDoc* doc = Document();
    if (!doc || !m_pFrame)
        return;
    // Everything is read into this local list first, so a failed read leaves the frame untouched.
    CObjItemList items;
    BOOL read = FALSE;
    const IClipboard* clipboard = GetClipboard();
    // The program's own format comes first, as it carries objects; a plain picture is used only in
    // its absence. With neither, read stays FALSE and the failure message appears.
    if (clipboard->IsFormatAvailable(GetVantoraClipboardFormat()))
        read = ReadClipboardObjects(doc, items);
    else if (clipboard->IsFormatAvailable(CF_DIB) || clipboard->IsFormatAvailable(CF_BITMAP))
        read = PasteClipboardBitmap(items);
    if (!read || items.IsEmpty()) {
        AfxMessageBox(kPasteFailed, MB_OK | MB_ICONSTOP);
        return;
    }
    std::string refusal;
    // The frame is tested again because the last test was made before the clipboard was read.
    if (m_pFrame && !::PasteObjects(*doc, *m_pFrame, items, &refusal))
        ShowRefusal(refusal);
}

void CEditBannerView::DuplicateSelectedObjects() {
    std::string refusal;
    if (CVantoraDoc* doc = Document(); doc && m_pFrame)
        ::DuplicateSelectedObjects(*doc, *m_pFrame, &refusal);
    // The text stays empty when nothing was refused, or when there was no document or frame, and
    // ShowRefusal is then silent.
    ShowRefusal(refusal);
}

void CEditBannerView::CombineSelectedObjects() {
    CVantoraDoc* doc = Document();
    if (!doc || !m_pFrame)
        return;
    std::string refusal;
    ::CombineSelectedObjects(*doc, *m_pFrame, &refusal);
    ShowRefusal(refusal);
}

void CEditBannerView::MakeFrameSingleObject() {
    std::string refusal;
    if (CVantoraDoc* doc = Document(); doc && m_pFrame)
        ::MakeFrameSingleObject(*doc, *m_pFrame, &refusal);
    ShowRefusal(refusal);
}

// This and the next three methods differ only in the constant that tells MoveSelectionInStack
// where to go.
void CEditBannerView::MoveToFront() {
    if (CVantoraDoc* doc = Document(); doc && m_pFrame)
        MoveSelectionInStack(*doc, *m_pFrame, kMoveToFront);
}

void CEditBannerView::MoveForward() {
    if (CVantoraDoc* doc = Document(); doc && m_pFrame)
        MoveSelectionInStack(*doc, *m_pFrame, kMoveForward);
}

void CEditBannerView::MoveToBack() {
    if (CVantoraDoc* doc = Document(); doc && m_pFrame)
        MoveSelectionInStack(*doc, *m_pFrame, kMoveToBack);
}

void CEditBannerView::MoveBackward() {
    if (CVantoraDoc* doc = Document(); doc && m_pFrame)
        MoveSelectionInStack(*doc, *m_pFrame, kMoveBackward);
}

void CEditBannerView::AddPresetObject(CObjItem* item, int kind) {
    CVantoraDoc* doc = Document();
    // A refused item goes with this reference unless its maker keeps one.
    TRefHolder<CObjItem> hold(item);
    if (!doc || !m_pFrame || !item)
        return;
    // CanAddObjects takes a list, so the single item is wrapped in an array. The test comes before
    // the insertion, so a refused item never enters the frame.
    CObjItem* const added[] = {item};
    if (!CanAddObjects(*doc, added))
        return;
    // Inserting comes first, since the bar below shows the item as part of the frame. A text opens
    // tab 1 and any other kind tab 2.
    InsertNewObject(*doc, *m_pFrame, item, kind, this);
    RefreshPropertiesBar(item);
    ActivatePropertiesTab(kind == kAddText ? 1 : 2);
    InvalidateView();
}

void CEditBannerView::OnPickFilledColor() {
    CVantoraApp* app = AfxGetApp();
    if (CEditBannerFrameWnd* compose = FindComposeFrame(this)) {
        const COLORREF colour = compose->GetFillColor();
        // With no colour button to read, the application's colour stays as it was and is the one
        // applied below.
        if (colour != COLORREF(-1))
            app->m_crFillColor = colour;
    }
    CVantoraDoc* doc = Document();
    // Uses the stored colour, not the button's, so the selection and later objects get the same
    // one. Storing it does not depend on there being a document or frame.
    if (doc && m_pFrame)
        PickFillColour(*doc, *m_pFrame, app->m_crFillColor);
}

void CEditBannerView::OnPickStrokenColor() {
    CVantoraApp* app = AfxGetApp();
    if (CEditBannerFrameWnd* compose = FindComposeFrame(this)) {
        const COLORREF colour = compose->GetStrokeColor();
        // The same rule as for the fill: -1 is never stored as a colour.
        if (colour != COLORREF(-1))
            app->m_crStrokeColor = colour;
    }
    CVantoraDoc* doc = Document();
    if (doc && m_pFrame)
        PickStrokeColour(*doc, *m_pFrame, app->m_crStrokeColor);
}
