// The document's commands in the running program: one table of states and commands with what the
// update pass shows, and the handlers: preset objects from the Preset Objects bar, background
// pictures, the background tabs, the exports with their failures, and the Effect menu.
#include "EditViewSupport.h"
#include "GalleryTestSupport.h"

#include "animation/effects/TransitionEffect.h"
#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/EffectsRenderView.h"
#include "common/PlayGif.h"
#include "common/QtTestRegistry.h"
#include "model/image/ImageSource.h"
#include "properties/EditPropertiesBar.h"
#include "properties/TextureDlgBar.h"
#include "shell/ObjectsOutlookPanes.h"
#include "shell/PresetedObjectsBar.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/FileChooser.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The values double as indexes into kStateNames and as the integer each data row carries, so
// kStateCount has to stay last: it is the loop bound for the rows and the size the name table is
// checked against.
enum EState {
    kFresh,    // Compose, one empty frame, nothing done
    kEdited,   // Compose, one selected object, a canvas resize to undo
    kUndone,   // the resize undone
    kEffects,  // kEdited, then the Effects tab
    kPreview,  // kEdited, then the Preview tab
    kNoFrame,  // Compose, the document without frames
    kFramesBD, // frames A B C D, B and D selected in the frames list
    kFramesA,  // frames A B C D, A selected
    kStateCount,
};

// Same order as EState. The assertion below compares the counts only, so a new state needs its
// name at the matching position, or its results appear under another state's label.
const char* const kStateNames[] = {"fresh",   "edited",   "undone",     "effects",
                                   "preview", "no frame", "frames B D", "frames A"};
static_assert(std::size(kStateNames) == kStateCount);

// One expectation: after the update pass in this state, the action of this command must look like
// this.
struct SExpected {
    EState state;
    UINT id;
    bool enabled;
    // 1 means checkable and checked, 0 checkable but not checked. With -1 the action must not be
    // checkable at all.
    int checked;      // -1: no check mark
    // Compared in full, including the ampersand that marks the key letter.
    const char* text; // null: not looked at
};

// The rows of a state need not stand together, because the test walks the whole table and skips
// the other states. A command is listed under several states where its answer changes: Undo is
// enabled with the step's name in kEdited, while in kEffects it keeps that name but is disabled.
const SExpected kTable[] = {
    {kFresh, ID_EXPORT_GIF, true, -1, "&GIF File"},
    {kFresh, ID_EXPORT_JPG, true, -1, nullptr},
    {kFresh, ID_EXPORT_PNG, true, -1, nullptr},
    {kFresh, ID_EDIT_UNDO, false, -1, "Can't &Undo"},
    {kFresh, ID_EDIT_REDO, false, -1, "Can't &Redo"},
    {kFresh, ID_RESIZE_CANVAS, true, -1, "Resi&ze Canvas"},
    {kFresh, ID_BACKGROUND_SHAPE, true, -1, nullptr},
    {kFresh, ID_BACKGROUND_FILL, true, -1, nullptr},
    {kFresh, ID_BACKGROUND_BEVEL, true, -1, "&Bevel/Texture"},
    {kFresh, 41002, true, -1, nullptr},
    {kFresh, 42009, true, -1, nullptr},
    {kFresh, 42204, true, -1, nullptr},
    {kFresh, 43406, true, -1, nullptr},
    {kFresh, 32875, true, -1, "&Move Slider"},
    {kFresh, 32890, true, -1, "&Side Roll"},
    {kFresh, ID_EDIT_COPY, false, -1, nullptr},
    {kFresh, ID_MAKE_FRAME_SINGLE_OBJECT, false, -1, nullptr},
    {kFresh, ID_ADD_IMAGE_OBJECT, true, -1, nullptr},
    {kFresh, ID_SELECT_TOOL, true, 1, "Default mode"},
    {kFresh, ID_ACTUAL_SIZE, false, -1, "Actual size"},
    {kFresh, ID_FRAME_DELAY, true, -1, nullptr},
    {kFresh, ID_REVERSE_ORDER, false, -1, nullptr},

    {kEdited, ID_EDIT_UNDO, true, -1, "&Undo Resize Banner"},
    {kEdited, ID_EDIT_COPY, true, -1, nullptr},
    {kEdited, ID_EDIT_CUT, true, -1, nullptr},
    {kEdited, ID_DELETE_OBJECTS, true, -1, nullptr},
    {kEdited, ID_MOVE_FORWARD, true, -1, "Move &Forward"},
    {kEdited, ID_COMBINE_OBJECTS, false, -1, nullptr},
    {kEdited, ID_MAKE_FRAME_SINGLE_OBJECT, true, -1, nullptr},

    {kUndone, ID_EDIT_UNDO, false, -1, "Can't &Undo"},
    {kUndone, ID_EDIT_REDO, true, -1, "&Redo Resize Banner"},

    {kEffects, ID_EDIT_UNDO, false, -1, "&Undo Resize Banner"},
    {kEffects, ID_EXPORT_GIF, true, -1, nullptr},
    {kEffects, ID_RESIZE_CANVAS, false, -1, nullptr},
    {kEffects, 41002, false, -1, nullptr},
    {kEffects, 42204, false, -1, nullptr},
    {kEffects, ID_EDIT_COPY, false, -1, nullptr},
    {kEffects, 32877, true, -1, "&Blinds"},
    {kEffects, 32893, true, -1, nullptr},

    {kPreview, ID_EXPORT_PNG, true, -1, nullptr},
    {kPreview, 32877, false, -1, nullptr},
    {kPreview, 32940, false, -1, nullptr},
    {kPreview, 32893, true, -1, "Reveal &V"},
    {kPreview, ID_BACKGROUND_FILL, false, -1, nullptr},

    // Nothing to export, no frame to act on; the background itself is still there.
    {kNoFrame, ID_EXPORT_GIF, false, -1, nullptr},
    {kNoFrame, ID_EXPORT_JPG, false, -1, nullptr},
    {kNoFrame, ID_RESIZE_CANVAS, false, -1, nullptr},
    {kNoFrame, ID_BACKGROUND_BEVEL, false, -1, nullptr},
    {kNoFrame, 41005, false, -1, nullptr},
    {kNoFrame, 42003, false, -1, nullptr},
    {kNoFrame, ID_ADD_IMAGE_OBJECT, false, -1, nullptr},
    {kNoFrame, ID_FRAME_DELAY, false, -1, nullptr},
    {kNoFrame, 42204, true, -1, nullptr},
    {kNoFrame, 32877, true, -1, nullptr},

    {kFramesBD, ID_MOVE_TO_LAST_FRAME, false, -1, nullptr},
    {kFramesBD, ID_MOVE_TO_NEXT_FRAME, false, -1, nullptr},
    {kFramesBD, ID_MOVE_TO_FIRST_FRAME, true, -1, nullptr},
    {kFramesBD, ID_REVERSE_ORDER, true, -1, nullptr},
    {kFramesA, ID_MOVE_TO_FIRST_FRAME, false, -1, nullptr},
    {kFramesA, ID_MOVE_TO_PREVIOUS_FRAME, false, -1, nullptr},
    {kFramesA, ID_MOVE_TO_LAST_FRAME, true, -1, nullptr},
};

// Opens the page first, then scrolls the button into view and clicks it. The index counts from 0.
// A failed check here returns from this helper only: the test is marked as failed, but the caller
// goes on.
void ClickThumbnail(CPresetedObjectsBar* bar, int page, int index) {
    gallerytest::ClickPageButton(bar->GetToolBox(), page);
    QVERIFY(bar->GetPage(page)->GetCount() > index);
    QToolButton* button = bar->GetPage(page)->GetButton(index);
    QVERIFY(button);
    bar->GetPage(page)->ensureWidgetVisible(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Brings a freshly started session into the given state. The checks in here leave only this
// function when they fail, so the caller has to look at currentTestFailed() before it relies on
// the state.
void SetUpState(CEditViewSession& s, EState state) {
    CVantoraDoc* doc = s.Doc();
    CVantoraView* tabs = s.Session().Frame()->GetMainView();
    switch (state) {
    case kFresh:
        break;
    case kEdited:
    case kUndone:
    case kEffects:
    case kPreview:
        // The box goes straight into the selection list, without a click. Neither this nor AddBox
        // may leave an undo step: kUndone expects "Can't Undo" after a single undo, so the resize
        // has to be the only step.
        s.Frame()->m_SelList.AddTail(s.AddBox(10, 10, 20, 20));
        QVERIFY(doc->ResizeCanvas(210, 100));
        if (state == kUndone)
            s.Command(ID_EDIT_UNDO);
        // Tab 1 is Effects and tab 2 is Preview; Compose, where the session starts, is tab 0.
        if (state == kEffects || state == kPreview)
            ClickTab(tabs, state == kEffects ? 1 : 2);
        break;
    case kNoFrame:
        // The selection is dropped while the frames it refers to are still in the document.
        doc->GetFramesListView()->ClearSelection();
        // Index 0 is removed each time because the remaining frames move down; an index that
        // counted up would skip every second frame.
        while (doc->GetFrameCount() > 0)
            doc->RemoveFrameAt(0);
        // Removing the frames is done on the document directly, so the views are told afterwards.
        // The check that follows makes sure the editing view no longer has a frame.
        doc->UpdateAllViews(nullptr, kHintFrames, nullptr);
        QVERIFY(!s.Frame());
        break;
    case kFramesBD:
    case kFramesA: {
        // The document starts with one frame, so three more give A B C D at indexes 0 to 3.
        for (int i = 0; i < 3; ++i)
            doc->AddFrame(new CAnimFrame);
        doc->UpdateAllViews(nullptr, kHintFrames, doc->GetFrame(0));
        IFramesListView* list = doc->GetFramesListView();
        // Whatever the list had selected before must not count, since the expected rows depend on
        // exactly which frames are selected.
        list->ClearSelection();
        if (state == kFramesA) {
            list->SelectFrame(doc->GetFrame(0));
        } else {
            // Indexes 1 and 3 are B and D. D is already last, which is why the table has Move to
            // Last and Move to Next disabled, while Move to First is enabled because B can still
            // go forward. Two selected frames also make Reverse Order available, which a single
            // frame in kFresh does not.
            list->SelectFrame(doc->GetFrame(1));
            list->SelectFrame(doc->GetFrame(3));
        }
        break;
    }
    case kStateCount:
        break;
    }
}

} // namespace

class DocumentCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // Looks only at whether the router knows a handler for each id, not at whether the command is
    // enabled; the states table covers that.
    void everyCommandOfTheMenusHasItsHandler() {
        CEditViewSession s;
        std::vector<UINT> ids = {ID_EXPORT_GIF,
                                 ID_EXPORT_JPG,
                                 ID_EXPORT_PNG,
                                 ID_EDIT_UNDO,
                                 ID_EDIT_REDO,
                                 ID_EDIT_CUT,
                                 ID_EDIT_COPY,
                                 ID_EDIT_PASTE,
                                 ID_EDIT_CLEAR,
                                 ID_RESIZE_CANVAS,
                                 ID_ADD_IMAGE_OBJECT,
                                 ID_DUPLICATE_OBJECTS,
                                 ID_DELETE_OBJECTS,
                                 ID_MOVE_FORWARD,
                                 ID_MOVE_BACKWARD,
                                 ID_MOVE_TO_FRONT,
                                 ID_MOVE_TO_BACK,
                                 ID_COMBINE_OBJECTS,
                                 ID_MAKE_FRAME_SINGLE_OBJECT,
                                 ID_BACKGROUND_SHAPE,
                                 ID_BACKGROUND_FILL,
                                 ID_BACKGROUND_BEVEL,
                                 ID_ADD_FRAME,
                                 ID_ADD_FRAMES_FROM_FILES,
                                 ID_DUPLICATE_FRAMES,
                                 ID_DELETE_FRAMES,
                                 ID_REVERSE_ORDER,
                                 ID_MOVE_TO_FIRST_FRAME,
                                 ID_MOVE_TO_LAST_FRAME,
                                 ID_MOVE_TO_PREVIOUS_FRAME,
                                 ID_MOVE_TO_NEXT_FRAME,
                                 ID_FRAME_DELAY};
        // Both ends of each range are included, so 41002 to 41009 adds eight ids and 43356 to
        // 43406 adds fifty-one.
        for (const auto& range :
             {std::pair<UINT, UINT>{41002, 41009}, {42002, 42009}, {42204, 42249}, {43356, 43406}})
            for (UINT id = range.first; id <= range.second; ++id)
                ids.push_back(id);
        int effects = 0;
        // Not each id between the first and the last has to be an effect: those without a name are
        // skipped and not counted.
        for (UINT id = ID_EFFECT_FIRST; id <= ID_EFFECT_LAST; ++id)
            if (EffectCommandName(id)) {
                ids.push_back(id);
                ++effects;
            }
        // Without this count, an effect that lost its name would drop out of the list unnoticed
        // and its handler would never be looked for.
        QCOMPARE(effects, 40);
        for (UINT id : ids)
            QVERIFY2(s.Router().HasHandler(id), qPrintable(QString::number(id)));
    }

    // One row per state, passed as a plain int so that the enum needs no registration with Qt's
    // meta-type system.
    void updatePassByState_data() {
        QTest::addColumn<int>("state");
        for (int state = 0; state < kStateCount; ++state)
            QTest::newRow(kStateNames[state]) << state;
    }

    void updatePassByState() {
        QFETCH(int, state);
        SMessageLog boxes;
        CEditViewSession s;
        // Stops here if starting the session has already failed a check, since the constructor
        // cannot return from this function itself.
        if (QTest::currentTestFailed())
            return;
        SetUpState(s, EState(state));
        // The checks below mean nothing for a state that was not reached.
        if (QTest::currentTestFailed())
            return;
        // The rows read the QAction objects, which show a new state only after an update pass, so
        // one is run by hand before the comparison.
        s.Router().UpdateCommandUi();
        for (const SExpected& row : kTable) {
            if (row.state != state)
                continue;
            const QString where = QStringLiteral("command %1").arg(row.id);
            QAction* action = s.Router().Action(row.id);
            QVERIFY2(action->isEnabled() == row.enabled, qPrintable(where));
            // Compared in both directions: a row with -1 fails if the action has become checkable,
            // and a row with 0 or 1 fails if it has not.
            QVERIFY2(action->isCheckable() == (row.checked >= 0), qPrintable(where));
            if (row.checked >= 0)
                QVERIFY2(action->isChecked() == (row.checked == 1), qPrintable(where));
            if (row.text)
                QVERIFY2(action->text() == QString::fromUtf8(row.text),
                         qPrintable(where + QStringLiteral(": ") + action->text()));
        }
    }

    // The 40 x 20 banner is deliberately smaller than the presets, so centring has to produce a
    // negative position.
    void presetsFromTheBarAreCentredAndGoWithUndo() {
        CEditViewSession s(40, 20);
        // After the start: the presets' pictures.
        const gallerytest::CProgramLibrary library;
        QVERIFY(library.Installed());
        CPresetedObjectsBar* bar = s.Session().Frame()->GetPresetObjectsBar();
        const struct {
            int page;
            const char* undo;
            const char* name;
        } cases[] = {{0, "Undo Add Text", "Text - "}, {1, "Undo Add Button", "Shape - "}};
        for (const auto& c : cases) {
            ClickThumbnail(bar, c.page, 2);
            CObjItem* item = s.Frame()->m_ObjList.GetTail();
            QVERIFY(item);
            // The new object must be the only one selected; in the second round this also shows
            // that the text from the first round was deselected.
            QCOMPARE(s.Selection(), std::vector<CObjItem*>{item});
            QCOMPARE(s.UndoText(), std::string(c.undo));
            // rfind with position 0 can match only at the start, so this is a test for the prefix;
            // the rest of the name is left open.
            QVERIFY(item->GetObject()->m_strName.rfind(c.name, 0) == 0);
            // Wider than the banner: centred, so left of it.
            const int width = item->GetObject()->GetWidth();
            QVERIFY(width > 40);
            // With a width of 60 this gives (40 - 60) / 2 = -10. Integer division rounds toward
            // zero, so a width of 61 gives -10 as well.
            QCOMPARE(item->m_nX, (40 - width) / 2);
        }
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
        s.Command(ID_EDIT_UNDO);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 1);
        // Read without an update pass of its own, so the action's text must already be current
        // when Command returns.
        QCOMPARE(s.Router().Action(ID_EDIT_REDO)->text(), QStringLiteral("&Redo Add Button"));
        s.Command(ID_EDIT_REDO);
        QCOMPARE(s.Frame()->m_ObjList.GetCount(), 2);
    }

    void theSameBackgroundPictureTwiceIsTwoSteps() {
        CEditViewSession s;
        // After the start, which installs the program's own library.
        gallerytest::CTestLibrary library;
        CPresetedObjectsBar* bar = s.Session().Frame()->GetPresetObjectsBar();
        CShapeElement* background = s.Doc()->GetBackgroundElement();
        // Kept from before the first click, to prove at the end that the second undo brings back
        // the original fill.
        const COLORREF colour = background->m_FillPaint.m_crColor;
        ClickThumbnail(bar, 3, 0); // 43356: picture 356
        auto* source = dynamic_cast<CResImageSource*>(background->m_FillPaint.GetImage());
        QVERIFY(source);
        QCOMPARE(source->GetImageNumber(), 356);
        // The page is already open from the first click, so the button is clicked directly.
        // Although the picture does not change, the click must still count as a step of its own.
        QTest::mouseClick(bar->GetPage(3)->GetButton(0), Qt::LeftButton);
        QCOMPARE(s.UndoCount(), 2);
        QCOMPARE(s.UndoText(), std::string("Undo Modify Fill Image"));

        s.Command(ID_EDIT_UNDO);
        QCOMPARE(background->m_FillPaint.m_nKind, RenderPaint::kImage);
        // Compares pointers, not picture numbers: after the first undo the fill must hold the very
        // source object that the first click put there.
        QCOMPARE(background->m_FillPaint.GetImage(), static_cast<CImageSource*>(source));
        // The second undo goes back past the first picture, to the solid fill with its old colour
        // and no image attached.
        s.Command(ID_EDIT_UNDO);
        QCOMPARE(background->m_FillPaint.m_nKind, RenderPaint::kSolid);
        QCOMPARE(background->m_FillPaint.m_crColor, colour);
        QVERIFY(!background->m_FillPaint.GetImage());
    }

    // Each of these commands has to drop the object selection and then bring its own tab to the
    // front.
    void backgroundCommandsShowTheirTabWithNothingSelected() {
        CEditViewSession s;
        CEditPropertiesBar* bar = s.Session().Frame()->GetPropertiesBar();
        const struct {
            UINT id;
            int tab;
            const char* label;
        } cases[] = {{ID_RESIZE_CANVAS, 0, "Size"},
                     {ID_BACKGROUND_SHAPE, 1, "Background Shape"},
                     {ID_BACKGROUND_FILL, 2, "Fill"},
                     {ID_BACKGROUND_BEVEL, 4, "Bevel/Texture"}};
        for (const auto& c : cases) {
            // A new box is selected in each round, because the command of the round before has
            // emptied the selection. The list is changed directly, so the properties bar is
            // refreshed by hand on the next line.
            s.Frame()->m_SelList.AddTail(s.AddBox(10, 10, 20, 20));
            s.View()->RefreshPropertiesBarForSelection();
            s.Command(c.id);
            QVERIFY(s.Frame()->m_SelList.IsEmpty());
            QCOMPARE(bar->GetActiveTab(), c.tab);
            QCOMPARE(bar->GetTabs()->tabText(c.tab), QString::fromLatin1(c.label));
        }
        QCOMPARE(bar->GetTabBar(4), static_cast<CAttachedObjDialogBar*>(bar->GetTextureBar()));
    }

    void exportsWriteWhatWasChosenAndSayWhenTheyFail() {
        CEditViewSession s(60, 30);
        CVantoraDoc* doc = s.Doc();
        s.AddBox(5, 5, 10, 10);
        s.Command(ID_ADD_FRAME);
        QCOMPARE(doc->GetFrameCount(), 2);
        // Two different delays make it possible to tell from the written GIF which frames went
        // into it.
        doc->GetFrame(0)->m_wDelay = 30;
        doc->GetFrame(1)->m_wDelay = 70;
        // The new frame is the one the editing view shows: the active frame.
        QCOMPARE(doc->GetEditViewFrame(), doc->GetFrame(1));
        QTemporaryDir dir;
        SMessageLog boxes;

        // Choice 1 writes the whole animation, so both delays come back. Choice 0 writes the
        // active frame alone, which is the second one, so only 70 is left.
        const struct {
            int choice;
            std::vector<int> delays;
        } gifs[] = {{1, {30, 70}}, {0, {70}}};
        for (const auto& c : gifs) {
            s.Session().App().m_nGifExportChoice = c.choice;
            const QString path = dir.filePath(QStringLiteral("banner%1.gif").arg(c.choice));
            // Answers the file dialog with this path and records what was asked. It lives for one
            // round, so the count of requests below shows that the export opened the dialog
            // exactly once.
            SFileAnswers chooser({path});
            s.Command(ID_EXPORT_GIF);
            QCOMPARE(chooser.requests.size(), size_t(1));
            QCOMPARE(QFileInfo(chooser.requests[0].initialPath).fileName(),
                     QStringLiteral("Untitled.gif"));
            QCOMPARE(chooser.requests[0].filters, QStringList{QStringLiteral("GIF File (*.gif)")});
            PlayedGif gif;
            // The file is read back and played, so size and delays are checked on what was really
            // written.
            QVERIFY(PlayGif(QFile::encodeName(path).toStdString(), gif));
            QCOMPARE(gif.width, 60);
            QCOMPARE(gif.height, 30);
            QCOMPARE(GifDelays(gif), c.delays);
        }
        const struct {
            UINT id;
            const char* name;
            const char* proposed;
        } stills[] = {{ID_EXPORT_JPG, "still.jpg", "Untitled.jpg"},
                      {ID_EXPORT_PNG, "still.png", "Untitled.png"}};
        for (const auto& c : stills) {
            const QString path = dir.filePath(QString::fromLatin1(c.name));
            SFileAnswers chooser({path});
            s.Command(c.id);
            QCOMPARE(chooser.requests.size(), size_t(1));
            QCOMPARE(QFileInfo(chooser.requests[0].initialPath).fileName(),
                     QString::fromLatin1(c.proposed));
            // The size is 0 for a file that does not exist too, so this covers both a missing and
            // an empty file. The picture itself is not decoded.
            QVERIFY(QFileInfo(path).size() > 0);
        }
        // Up to here each export succeeded, and success must not open a message box.
        QVERIFY(boxes.texts.empty());

        // A folder that is not there, said with the reason; a cancelled dialog says nothing.
        const struct {
            UINT id;
            int choice;
            const char* text;
        } failures[] = {
            {ID_EXPORT_GIF, 1,
             "Saving the animation to file 'top.x' failed!\nIts folder does not exist."},
            {ID_EXPORT_GIF, 0,
             "Saving the active frame to file 'top.x' failed!\nIts folder does not exist."},
            {ID_EXPORT_PNG, 1,
             "Saving the active frame to file 'top.x' failed!\nIts folder does not exist."},
        };
        // The GIF choice decides between "animation" and "active frame" in the message. The PNG
        // row runs with choice 1 and still expects "active frame", so the choice must not affect
        // stills.
        for (const auto& c : failures) {
            s.Session().App().m_nGifExportChoice = c.choice;
            // The folder "gone" is never created. The message names the file as 'top.x': the
            // folder and only the last extension are removed, and the dot inside the name stays.
            SFileAnswers chooser({dir.filePath(QStringLiteral("gone/top.x.gif"))});
            s.Command(c.id);
            QCOMPARE(boxes.texts.back(), std::string(c.text));
            QCOMPARE(boxes.flags.back(), UINT(MB_OK | MB_ICONERROR));
        }
        // Without any path to give, the chooser stands for a dialog the user cancelled.
        SFileAnswers cancel;
        s.Command(ID_EXPORT_JPG);
        // Still one message per failure row, so the cancelled export added none.
        QCOMPARE(boxes.texts.size(), std::size(failures));
    }

    // Starts on the Compose tab, so the first effect command has to switch to the Effects tab as
    // well as set the effect.
    void effectItemsOpenTheEffectsTab() {
        CEditViewSession s;
        SMessageLog boxes;
        s.AddBox(10, 10, 30, 20);
        CVantoraView* tabs = s.Session().Frame()->GetMainView();
        CEffectsRenderView* view = tabs->GetEffectsFrame()->GetRenderView();
        s.Command(32877);
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(view->GetEffect());
        QCOMPARE(view->GetEffect()->GetName(), std::string("Blinds"));
        // Only Reveal V answers on the Preview tab.
        ClickTab(tabs, 2);
        // Execute reports that the command was refused, and the tab must stay where it is.
        QVERIFY(!s.Router().Execute(32890));
        QCOMPARE(tabs->currentIndex(), 2);
        s.Command(32893);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(view->GetEffect()->GetName(), std::string("Reveal V"));
        // The same command that was refused on the Preview tab works now, because Reveal V has
        // moved the window back to the Effects tab. The effect's own name is compared here, and it
        // differs from the menu text "&Side Roll" in the table.
        s.Command(32890);
        QCOMPARE(view->GetEffect()->GetName(), std::string("Slide Roll"));
    }
};

VANTORA_QTEST(DocumentCommandsTest)
#include "DocumentCommandsTest.moc"
