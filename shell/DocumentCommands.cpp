/*
 * Binds command ids to actions on the current document and pairs them with updaters that enable or
 * disable their menu items. Handlers look up the document, view and frame anew at each call, so
 * they follow a change of document, but some hold a reference to the main window, which must
 * outlive their use. The tests of the main tab stand only in the updaters; the handlers check just
 * that the objects they need exist. Exports first ask for a path, then go through RunExport, which
 * reports a failure.
 */
#include "shell/DocumentCommands.h"

#include "animation/export/DocumentExport.h"
#include "model/app/VantoraApp.h"
#include "model/commands/ObjectsCmd.h"
#include "model/document/VantoraDoc.h"
#include "model/edit/PresetObjectEdits.h"
#include "model/frame/AnimFrame.h"
#include "platform/Hooks.h"
#include "shell/EditBannerView.h"
#include "shell/MainFrame.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/CommandTable.h"
#include "widgets/FileChooser.h"
#include "widgets/ImageFileDialogs.h"
#include "widgets/WaitCursor.h"

namespace {

constexpr UINT kFirstPresetText = 41002;
constexpr UINT kLastPresetText = 41009;
constexpr UINT kFirstPresetButton = 42002;
constexpr UINT kLastPresetButton = 42009;
// Each row is the first and last id of one range; all rows get the same handler and updater.
constexpr UINT kBackgroundSheets[][2] = {{42204, 42249}, {43356, 43406}};
// The one Effect item that stays enabled on every tab.
constexpr UINT kRevealVCommand = 32893;
// ExportDocument takes one number whatever the target: PNG and GIF pass these constants, JPEG the
// document's own quality.
constexpr DWORD kPngValue = 85;
constexpr DWORD kGifFrameValue = 85;

// Description and patterns are separated by a bar and the list ends with two; FileDialogFilters
// converts it for the dialogs.
const char kGifFilter[] = "GIF File (*.gif)|*.gif||";
const char kJpgFilter[] = "JPG (JPEG File Interchange Format)|*.jpg;*.jpeg||";
const char kPngFilter[] = "PNG (Portable Network Graphics)|*.png||";

// The main window's tabs of the banner background, in the order the properties bar shows them.
enum EBackgroundTab { kSizeTab = 0, kShapeTab = 1, kFillTab = 2, kBevelTextureTab = 4 };

// Without an application the result is -1, which matches no tab, so the updaters that require tab
// 0 or 1 disable their items.
int MainTab() {
    const CVantoraApp* app = AfxGetApp();
    return app ? app->m_nMainTabMode : -1;
}

// Null also when the document's editing view is of another class, so callers need just one test.
CEditBannerView* EditView(const CVantoraDoc* doc) {
    return doc ? dynamic_cast<CEditBannerView*>(doc->GetEditView()) : nullptr;
}

// The frame the editing view shows, when the document still holds it.
CAnimFrame* CurrentFrame(const CVantoraDoc* doc) {
    CAnimFrame* frame = doc ? doc->GetEditViewFrame() : nullptr;
    return frame && doc->FindFrame(frame) >= 0 ? frame : nullptr;
}

bool HasFrames(const CVantoraDoc* doc) {
    return doc && doc->GetFrameCount() > 0;
}

// Exports under the wait cursor as a long job; a failure is said in a message box.
void RunExport(CVantoraDoc& doc, EExportTarget target, const std::string& path, DWORD value) {
    BOOL saved = FALSE;
    SWriteFailure failure;
    {
        // The inner block ends the wait cursor before the message box below can open.
        SWaitCursor wait;
        // The current frame is passed for the whole animation too, and may be null there.
        saved = ExportDocument(doc, target, CurrentFrame(&doc), path, value, {}, &failure);
    }
    if (!saved)
        AfxMessageBox(ExportFailureText(target, path, failure), MB_OK | MB_ICONERROR);
}

void OnExportGif(CMainFrame& window) {
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    CBrowseGIF2Dialog dialog(&window, QStringLiteral("Save As"),
                             QString::fromStdString(ProposedExportPath(doc, ".gif")),
                             FileDialogFilters(kGifFilter));
    if (!dialog.DoModal())
        return;
    CVantoraApp* app = AfxGetApp();
    // Compared before the new choice is stored. The choice is kept even if the export then fails.
    const bool changed = app->m_nGifExportChoice != dialog.m_nExportChoice;
    app->m_nGifExportChoice = dialog.m_nExportChoice;
    // The Preview tab shows the choice and previews what it makes.
    if (changed)
        doc->UpdateAllViews(nullptr, kHintProperty, nullptr);
    // Choice 0 writes the active frame alone; any other value writes the whole animation.
    const EExportTarget target =
        dialog.m_nExportChoice == 0 ? EExportTarget::kActiveFrame : EExportTarget::kWholeAnimation;
    RunExport(*doc, target, dialog.GetPathName().toStdString(), kGifFrameValue);
}

void OnExportStill(CMainFrame& window, bool jpeg) {
    CVantoraDoc* doc = GetCurrentDoc();
    if (!doc)
        return;
    FileChooserRequest request;
    request.mode = FileChooserRequest::SaveFile;
    request.kind = FileChooserRequest::Exports;
    request.parent = &window;
    request.caption = QStringLiteral("Save As");
    request.initialPath = QString::fromStdString(ProposedExportPath(doc, jpeg ? ".jpg" : ".png"));
    request.filters = FileDialogFilters(jpeg ? kJpgFilter : kPngFilter);
    request.defaultSuffix = QString::fromLatin1(jpeg ? "jpg" : "png");
    const QStringList chosen = ChooseFiles(request);
    // An empty list means that no file was chosen, so nothing is written and no message appears.
    if (chosen.isEmpty())
        return;
    RunExport(*doc, EExportTarget::kActiveFrame, chosen.front().toStdString(),
              jpeg ? DWORD(doc->m_nJpegQuality) : kPngValue);
}

// The Object Properties bar shows the banner background's tab, nothing being selected.
void OnBackgroundTab(CMainFrame& window, int tab) {
    CVantoraDoc* doc = GetCurrentDoc();
    CAnimFrame* frame = CurrentFrame(doc);
    if (!frame)
        return;
    // Done before the tab is activated, because the bar shows the background's tabs only while
    // nothing is selected.
    frame->m_SelList.ReleaseAll();
    if (CEditBannerView* view = EditView(doc))
        view->InvalidateView();
    window.ActivatePropertiesTab(tab);
}

void OnPresetObject(int index, bool text) {
    CVantoraDoc* doc = GetCurrentDoc();
    CEditBannerView* view = EditView(doc);
    // The object is added through the view, so the editing view is needed as well as the frame.
    if (!view || !CurrentFrame(doc))
        return;
    CObjItem* item = text ? NewPresetText(*doc, index) : NewPresetButton(*doc, index);
    if (item)
        view->AddPresetObject(item, text ? kAddText : kAddButton);
}

void OnEffect(UINT id) {
    const CVantoraDoc* doc = GetCurrentDoc();
    IMainView* view = doc ? doc->GetMainView() : nullptr;
    // Null for an id that stands for no effect, in which case the command does nothing.
    const char* name = EffectCommandName(id);
    if (view && name)
        view->SelectEffect(name);
}

void RegisterExportCommands(CCommandRouter& router, CMainFrame& window) {
    router.Add(ID_EXPORT_GIF, [&window] { OnExportGif(window); });
    router.Add(ID_EXPORT_JPG, [&window] { OnExportStill(window, true); });
    router.Add(ID_EXPORT_PNG, [&window] { OnExportStill(window, false); });
    // Every tab may export; the still images need the frame they write.
    router.AddUpdate(ID_EXPORT_GIF, [](CCmdUI& ui) { ui.Enable(HasFrames(GetCurrentDoc())); });
    for (UINT id : {ID_EXPORT_JPG, ID_EXPORT_PNG})
        router.AddUpdate(id, [](CCmdUI& ui) {
            const CVantoraDoc* doc = GetCurrentDoc();
            ui.Enable(CurrentFrame(doc) != nullptr);
        });
}

void RegisterUndoCommands(CCommandRouter& router) {
    router.Add(ID_EDIT_UNDO, [] {
        if (CVantoraDoc* doc = GetCurrentDoc())
            doc->OnEditUndo();
    });
    router.Add(ID_EDIT_REDO, [] {
        if (CVantoraDoc* doc = GetCurrentDoc())
            doc->OnEditRedo();
    });
    // The updaters below hold copies of this helper: they run after this function has returned,
    // when a reference to it would dangle.
    auto show = [](CCmdUI& ui, const SEditMenuState& state) {
        ui.Enable(state.enabled);
        ui.SetText(state.menuText);
    };
    // Without a document the item is only disabled; its text stays as last set.
    router.AddUpdate(ID_EDIT_UNDO, [show](CCmdUI& ui) {
        if (const CVantoraDoc* doc = GetCurrentDoc())
            show(ui, doc->m_UndoManager.GetUndoMenuState());
        else
            ui.Enable(FALSE);
    });
    router.AddUpdate(ID_EDIT_REDO, [show](CCmdUI& ui) {
        if (const CVantoraDoc* doc = GetCurrentDoc())
            show(ui, doc->m_UndoManager.GetRedoMenuState());
        else
            ui.Enable(FALSE);
    });
}

void RegisterBackgroundCommands(CCommandRouter& router, CMainFrame& window) {
    const std::pair<UINT, int> tabs[] = {{ID_RESIZE_CANVAS, kSizeTab},
                                         {ID_BACKGROUND_SHAPE, kShapeTab},
                                         {ID_BACKGROUND_FILL, kFillTab},
                                         {ID_BACKGROUND_BEVEL, kBevelTextureTab}};
    for (const auto& [id, tab] : tabs) {
        // The tab is copied by an explicit initialiser, since a structured binding cannot portably
        // be captured by name before C++20.
        router.Add(id, [&window, tab = tab] { OnBackgroundTab(window, tab); });
        router.AddUpdate(
            id, [](CCmdUI& ui) { ui.Enable(MainTab() == 0 && CurrentFrame(GetCurrentDoc())); });
    }
}

void RegisterPresetCommands(CCommandRouter& router) {
    // The index counts from the start of the range: id 41005 becomes preset text 3, and id 42005
    // below becomes preset button 3.
    router.AddRange(kFirstPresetText, kLastPresetText,
                    [](UINT id) { OnPresetObject(int(id - kFirstPresetText), true); });
    router.AddRange(kFirstPresetButton, kLastPresetButton,
                    [](UINT id) { OnPresetObject(int(id - kFirstPresetButton), false); });
    auto onFrame = [](CCmdUI& ui) {
        const CVantoraDoc* doc = GetCurrentDoc();
        ui.Enable(MainTab() == 0 && EditView(doc) && CurrentFrame(doc));
    };
    router.AddUpdateRange(kFirstPresetText, kLastPresetText, onFrame);
    router.AddUpdateRange(kFirstPresetButton, kLastPresetButton, onFrame);

    for (const auto& sheet : kBackgroundSheets) {
        // Unlike the presets, the id is passed on unchanged: 42204 arrives as 42204, not as 0.
        router.AddRange(sheet[0], sheet[1], [](UINT id) {
            if (CVantoraDoc* doc = GetCurrentDoc())
                doc->OnFillByImageIndex(id);
        });
        // Filling needs the document's background item, so that is tested here in place of the
        // current frame.
        router.AddUpdateRange(sheet[0], sheet[1], [](CCmdUI& ui) {
            const CVantoraDoc* doc = GetCurrentDoc();
            ui.Enable(MainTab() == 0 && doc && doc->GetBackgroundItem());
        });
    }
}

void RegisterEffectCommands(CCommandRouter& router) {
    for (UINT id = ID_EFFECT_FIRST; id <= ID_EFFECT_LAST; ++id) {
        // Gaps in the id range get neither a handler nor an updater.
        if (!EffectCommandName(id))
            continue;
        // Captured by value, as the loop variable has moved on by the time the command runs.
        router.Add(id, [id] { OnEffect(id); });
        // On tab 2, for example, id 32893 stays enabled while the other effects are disabled; it
        // still needs a document with a main view.
        const bool everyTab = id == kRevealVCommand;
        router.AddUpdate(id, [everyTab](CCmdUI& ui) {
            const CVantoraDoc* doc = GetCurrentDoc();
            const int tab = MainTab();
            ui.Enable(doc && doc->GetMainView() && (everyTab || tab == 0 || tab == 1));
        });
    }
}

} // namespace

// Here the frame parameter is the main window, not an animation frame. It goes to the groups that
// open dialogs or switch the properties tab; the others work through the current document.
void RegisterDocumentCommands(CCommandRouter& router, CMainFrame& frame) {
    RegisterExportCommands(router, frame);
    RegisterUndoCommands(router);
    RegisterBackgroundCommands(router, frame);
    RegisterPresetCommands(router);
    RegisterEffectCommands(router);
}
