// The frames list: rows and thumbnails as drawn, the selection by real clicks, and the frame
// commands run from the frame toolbar, with their prompts and dialogs.
#include "AnimationUiTestSupport.h"

#include "animation/ui/EditDelayDlg.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListView.h"
#include "animation/ui/ReverseOrderDlg.h"
#include "common/QtTestRegistry.h"
#include "model/commands/ModifyDelayCmd.h"
#include "model/edit/FrameObjectEdits.h"
#include "model/undo/UndoCmd.h"
#include "qel/controls/ColorRef.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandRouter.h"
#include "widgets/FileChooser.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>

namespace {

using Clicks = QList<QPair<int, int>>; // row (-1: below the last row), modifiers

// The frame toolbar's commands whose state depends on the selection or the frames.
const UINT kFrameListCommands[] = {
    ID_ADD_FRAME,          ID_ADD_FRAMES_FROM_FILES,  ID_DUPLICATE_FRAMES,
    ID_DELETE_FRAMES,      ID_REVERSE_ORDER,          ID_MOVE_TO_FIRST_FRAME,
    ID_MOVE_TO_LAST_FRAME, ID_MOVE_TO_PREVIOUS_FRAME, ID_MOVE_TO_NEXT_FRAME,
};

// The commands tried by theShownFrameScrollsIntoView. The table column has type int, so a row
// stores the value cast to int and the test switches on it again. A new value needs a row in the
// data function and a case in the switch.
enum EShownFrameAction { kAddAfterLast, kDuplicateLast, kUndoAddAtTop, kUndoObjectEdit, kOpen };

// The smallest rectangle holding every pixel of that colour.
QRect BoundsOf(const QImage& image, QRgb colour) {
    // A default QRect is null, and uniting a null rectangle with another gives the other. The
    // first match therefore starts the bounds without pulling in the point 0,0, and an image
    // without that colour gives back a null rectangle of size 0 x 0. The mask leaves alpha out of
    // the comparison.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Each test function and each table row gets a new session and window from init() and works on six
// frames. Their delays 10 to 60 all differ, so a delay tells which frame it is after a reversal or
// a duplication, and Delays() can check the order of the frames as well as the values.
class FramesListTest : public QObject {
    Q_OBJECT
private slots:
    // The session comes first, because the document has to be there before the window that lists
    // its frames. The frames are added last, with the window already on screen, so the list has to
    // take in the six rows as a change to a shown document.
    void init() {
        m_pSession = std::make_unique<SDocSession>();
        // At this size a thumbnail is 76 x 9, since 60 * 76 / 468 = 9.7 is cut to 9. The
        // checkerboard test counts on that height.
        m_pSession->doc.m_nWidth = 468;
        m_pSession->doc.m_nHeight = 60;
        m_pWindow = std::make_unique<CFramesListFrameWnd>();
        m_pRouter = new CCommandRouter(m_pWindow.get());
        m_pWindow->RegisterCommands(*m_pRouter);
        // Tall enough to show all six rows of 100 pixels without scrolling and to leave blank
        // space under them. Select() clicks at the centre of a row as it lies in the viewport, and
        // the clicks on row -1 need the blank space.
        m_pWindow->resize(172, 760);
        m_pWindow->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pWindow.get()));
        m_Frames = m_pSession->AddFrames({10, 20, 30, 40, 50, 60});
    }
    void cleanup() {
        // The window goes before the session, because its view keeps pointers to the document's
        // frames in its selection. Qt Test calls cleanup() after a failed test as well.
        m_pWindow.reset();
        m_pSession.reset();
        // The chooser installed by a test captures that test's local variables by reference, so it
        // must not outlive the test.
        SetFileChooser({});
    }

    // The selected rows are listed in the order the selection holds them, not merely as a set. An
    // anchor of -1 means that there is none.
    void clicksSelectFrames_data() {
        QTest::addColumn<Clicks>("clicks");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("anchor");
        const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
        QTest::newRow("plain") << Clicks{{1, 0}, {2, 0}} << QList<int>{2} << 2;
        // Row 1 is selected, row 3 joins it, then the second click on row 1 takes it out again.
        // The anchor still moves to row 1, though that row is no longer selected.
        QTest::newRow("ctrl adds and removes")
            << Clicks{{1, 0}, {3, ctrl}, {1, ctrl}} << QList<int>{3} << 1;
        // Before the last click rows 0, 5 and 1 are selected and the anchor is 1. Shift on row 4
        // covers 1 to 4; rows 0 and 5 were selected already and touch that range, so they stay and
        // all six rows come out, in row order.
        QTest::newRow("shift takes in the selected neighbours")
            << Clicks{{0, 0}, {5, ctrl}, {1, ctrl}, {4, shift}} << QList<int>{0, 1, 2, 3, 4, 5}
            << 4;
        // Dragging the range upwards still gives the rows in ascending order. The tail is row 4,
        // where the range began, so that is the frame the editing view must show, while the anchor
        // is the clicked row 2.
        QTest::newRow("shift upwards") << Clicks{{4, 0}, {2, shift}} << QList<int>{2, 3, 4} << 2;
        // The click on blank space drops the anchor but not the selection. The next row builds on
        // this: with no anchor left, Shift on row 4 acts as a plain click and row 2 is dropped.
        QTest::newRow("below the last row keeps the selection")
            << Clicks{{2, 0}, {-1, 0}} << QList<int>{2} << -1;
        QTest::newRow("shift without an anchor")
            << Clicks{{2, 0}, {-1, 0}, {4, shift}} << QList<int>{4} << 4;
    }
    void clicksSelectFrames() {
        QFETCH(Clicks, clicks);
        QFETCH(QList<int>, selected);
        QFETCH(int, anchor);
        CFramesListView* view = m_pWindow->GetView();
        for (const auto& [row, modifiers] : clicks) {
            // CellRect gives viewport coordinates, which is what mouseClick expects. For row -1
            // the point lies 5 pixels above the bottom edge of the viewport, below the 600 pixels
            // that the six rows take.
            const QPoint at =
                row >= 0 ? view->CellRect(row).center()
                         : QPoint(view->viewport()->width() / 2, view->viewport()->height() - 5);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers),
                              at);
        }
        // The rows are not sorted before the comparison, so a selection that holds the right
        // frames in the wrong order fails too. The order matters because the tail decides which
        // frame is edited.
        QList<int> rows;
        for (CAnimFrame* frame : view->GetSelection())
            rows << m_pSession->doc.FindFrame(frame);
        QCOMPARE(rows, selected);
        QCOMPARE(view->GetAnchor(), anchor);
        // The editing view shows the last selected frame.
        QCOMPARE(m_pSession->edit.current, view->GetSelection().GetTail());
    }

    void clicksFollowTheScrolling() {
        CFramesListView* view = m_pWindow->GetView();
        m_pWindow->resize(172, 260);
        // The scroll range follows the new size only when the layout has run, and setValue() cuts
        // a value to the range. Without the wait, 250 could end up as a smaller number and the
        // click would hit another row.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 250);
        view->verticalScrollBar()->setValue(250);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(view->GetSelection().GetTail(), m_Frames[2]);
        QCOMPARE(view->verticalScrollBar()->maximum(),
                 6 * CFramesListView::kRowHeight - view->viewport()->height());
    }

    // The row of the frame the editing view shows scrolls into the list after each command that
    // brings another frame there; the list starts scrolled away from it.
    void theShownFrameScrollsIntoView_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("add after the last frame") << int(kAddAfterLast);
        QTest::newRow("duplicate the last frames") << int(kDuplicateLast);
        QTest::newRow("undo an add at the top") << int(kUndoAddAtTop);
        QTest::newRow("undo an object edit far below") << int(kUndoObjectEdit);
        QTest::newRow("open a file") << int(kOpen);
    }
    // Each case brings the list to a place where the row in question is out of sight, runs the
    // command, and leaves the frame it expects in edit.current. The check after the switch is the
    // same for all of them.
    void theShownFrameScrollsIntoView() {
        QFETCH(int, action);
        CVantoraDoc& doc = m_pSession->doc;
        CFramesListView* view = m_pWindow->GetView();
        m_pSession->AddFrames({10, 20, 30, 40, 50, 60});
        m_pWindow->resize(172, 260);
        // Twelve rows make 1200 pixels, and six could not give a range above 600. Passing 800
        // therefore shows that both the six added rows and the smaller window have been taken in.
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 800);
        QScrollBar* bar = view->verticalScrollBar();
        // The lambdas read the range when they are called, not here. Adding a frame lengthens it,
        // and toBottom() has to reach the new end.
        auto toTop = [bar] { bar->setValue(0); };
        auto toBottom = [bar] { bar->setValue(bar->maximum()); };
        QTemporaryDir dir;
        const std::string path = dir.filePath("twelve.vtb").toStdString();
        switch (action) {
        // The list is scrolled down first because Select() can only click a row that is in the
        // viewport. It then goes to the top, so that the new frame, number 12, starts out of
        // sight.
        case kAddAfterLast:
            toBottom();
            Select({11});
            toTop();
            QVERIFY(m_pRouter->Execute(ID_ADD_FRAME));
            QCOMPARE(m_pSession->edit.current, doc.GetFrame(12));
            break;
        // The copies go in after the last selected row, so rows 10 and 11 give 12 and 13. The
        // editing view shows 13, the copy of row 11, which was clicked last.
        case kDuplicateLast:
            toBottom();
            Select({10, 11});
            toTop();
            QVERIFY(m_pRouter->Execute(ID_DUPLICATE_FRAMES));
            QCOMPARE(m_pSession->edit.current, doc.GetFrame(13));
            break;
        // The undo takes the new frame away and shows frame 0 again while the list stands at its
        // end, so this time the list has to scroll upwards.
        case kUndoAddAtTop:
            Select({0});
            QVERIFY(m_pRouter->Execute(ID_ADD_FRAME));
            toBottom();
            doc.OnEditUndo();
            QCOMPARE(m_pSession->edit.current, doc.GetFrame(0));
            break;
        // The object is deleted in frame 11 directly, without showing that frame, and frame 0 is
        // then selected. Undo has to switch the editing view back to the frame whose object
        // returns. The object goes into both lists because the deletion works on the frame's own
        // list of selected objects.
        case kUndoObjectEdit: {
            CAnimFrame* far = doc.GetFrame(11);
            far->m_ObjList.AddTail(SolidItem(10, 10, RGB(255, 0, 0)));
            far->m_SelList.AddTail(far->m_ObjList.GetTail());
            DeleteSelectedObjects(doc, *far);
            Select({0});
            QCOMPARE(m_pSession->edit.current, doc.GetFrame(0));
            doc.OnEditUndo();
            QCOMPARE(m_pSession->edit.current, far);
            break;
        }
        // Opening the file replaces the document and shows its first frame, so a list left at the
        // bottom has to return to the top.
        case kOpen:
            QVERIFY(doc.OnSaveDocument(path));
            toBottom();
            QVERIFY(doc.OnOpenDocument(path));
            QCOMPARE(m_pSession->edit.current, doc.GetFrame(0));
            break;
        }
        // The row must be visible as a whole. QRect::bottom() is top + height - 1, the last line
        // inside the rectangle, so a row that ends exactly at the viewport's edge still passes.
        const QRect cell = view->CellRect(doc.FindFrame(m_pSession->edit.current));
        QVERIFY2(cell.top() >= 0 && cell.bottom() < view->viewport()->height(),
                 qPrintable(QStringLiteral("row at %1..%2 of %3")
                                .arg(cell.top())
                                .arg(cell.bottom())
                                .arg(view->viewport()->height())));
    }

    // A click shows its frame where it is: the list keeps its place while the frame is edited.
    void editsOfTheClickedFrameKeepTheScrolling() {
        CFramesListView* view = m_pWindow->GetView();
        m_pWindow->resize(172, 260);
        QTRY_VERIFY(view->verticalScrollBar()->maximum() > 250);
        Select({0});
        view->verticalScrollBar()->setValue(250);
        CAnimFrame* frame = m_pSession->edit.current;
        m_pSession->doc.UpdateAllViews(nullptr, kHintObjects, frame);
        QCOMPARE(view->verticalScrollBar()->value(), 250);
    }

    // Rows count from 0 and titles from 1. A delay is in hundredths of a second and is written
    // with two decimals, so 5 must give 0.05 and not 0.5; 32767 is the longest delay the delay
    // dialog accepts.
    void rowTexts() {
        QCOMPARE(CFramesListView::RowTitle(0), QStringLiteral("Frame #1"));
        QCOMPARE(CFramesListView::DelayText(5), QStringLiteral("0.05 sec"));
        QCOMPARE(CFramesListView::DelayText(32767), QStringLiteral("327.67 sec"));
    }

    // The picture area is 76 x 50. The smaller of the two ratios sets the scale, it never exceeds
    // 1, and fractions are cut: 468 x 60 gives 60 * 76 / 468 = 9.7, so 9; 100 x 500 gives 100 * 50
    // / 500 = 10; 40 x 30 stays as it is.
    void thumbnailsFitThePictureArea_data() {
        QTest::addColumn<QSize>("banner");
        QTest::addColumn<QSize>("thumbnail");
        QTest::newRow("wide banner") << QSize(468, 60) << QSize(76, 9);
        QTest::newRow("tall banner") << QSize(100, 500) << QSize(10, 50);
        QTest::newRow("small banner at actual size") << QSize(40, 30) << QSize(40, 30);
        QTest::newRow("exact fit") << QSize(76, 50) << QSize(76, 50);
    }
    void thumbnailsFitThePictureArea() {
        QFETCH(QSize, banner);
        QFETCH(QSize, thumbnail);
        CVantoraDoc& doc = m_pSession->doc;
        doc.m_nWidth = banner.width();
        doc.m_nHeight = banner.height();
        // One red object covers the whole banner, so the red pixels in the shot are the extent of
        // the thumbnail. A COLORREF has red in its low byte, which makes 0x0000FF the same colour
        // as qRgb(255, 0, 0) below.
        m_Frames[0]->m_ObjList.AddTail(SolidItem(banner.width(), banner.height(), 0x0000FF));
        doc.UpdateAllViews(nullptr, kHintFrames, m_Frames[0]);

        CFramesListView* view = m_pWindow->GetView();
        const QRect area = view->PictureRect(0);
        QCOMPARE(area.size(), QSize(76, 50));
        const QImage shot = view->viewport()->grab().toImage();
        // The picture area is cut out first, which makes the bounds relative to it. The expected
        // corner is then just half of the space left over: 76 x 9 sits at 0,20 and 40 x 30 at
        // 18,10.
        const QRect red = BoundsOf(shot.copy(area), qRgb(255, 0, 0));
        QCOMPARE(red.size(), thumbnail);
        QCOMPARE(red.topLeft(),
                 QPoint((76 - thumbnail.width()) / 2, (50 - thumbnail.height()) / 2));
    }

    // The 76 x 9 thumbnail of the default banner begins 20 lines into the picture area, (50 - 9) /
    // 2 in whole numbers. The first square is light and the one 8 pixels to the right is dark; the
    // lines just above and just below the thumbnail must show the button colour, which fixes its
    // height at exactly 9.
    void anEmptyFrameShowsTheCheckerboard() {
        CFramesListView* view = m_pWindow->GetView();
        const QRect area = view->PictureRect(0);
        const QImage shot = view->viewport()->grab().toImage();
        const int top = area.top() + (50 - 9) / 2;
        QCOMPARE(QColor(shot.pixel(area.left(), top)), ColorFromRef(kCheckerLight));
        QCOMPARE(QColor(shot.pixel(area.left() + 8, top)), ColorFromRef(kCheckerDark));
        QCOMPARE(QColor(shot.pixel(area.left(), top - 1)), view->palette().color(QPalette::Button));
        QCOMPARE(QColor(shot.pixel(area.left(), top + 9)), view->palette().color(QPalette::Button));
        QVERIFY(m_pWindow->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/frames-list.png")));
    }

    // Reversing stays enabled with nothing selected, because it then takes all frames. For the
    // moves one selected frame at an end is enough: with rows 1 and 5 selected, moving to next and
    // to last are off although row 1 could still go down.
    void commandsFollowTheSelection_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QList<uint>>("enabled");
        const QList<uint> none;
        QTest::newRow("nothing selected")
            << QList<int>{} << 0
            << QList<uint>{ID_ADD_FRAME, ID_ADD_FRAMES_FROM_FILES, ID_REVERSE_ORDER};
        QTest::newRow("inner frames")
            << QList<int>{1, 3} << 0
            << QList<uint>{ID_ADD_FRAME,          ID_ADD_FRAMES_FROM_FILES,  ID_DUPLICATE_FRAMES,
                           ID_DELETE_FRAMES,      ID_REVERSE_ORDER,          ID_MOVE_TO_FIRST_FRAME,
                           ID_MOVE_TO_LAST_FRAME, ID_MOVE_TO_PREVIOUS_FRAME, ID_MOVE_TO_NEXT_FRAME};
        QTest::newRow("the last frame")
            << QList<int>{1, 5} << 0 << QList<uint>{ID_ADD_FRAME,
                                                    ID_ADD_FRAMES_FROM_FILES,
                                                    ID_DUPLICATE_FRAMES,
                                                    ID_DELETE_FRAMES,
                                                    ID_REVERSE_ORDER,
                                                    ID_MOVE_TO_FIRST_FRAME,
                                                    ID_MOVE_TO_PREVIOUS_FRAME};
        QTest::newRow("the first frame")
            << QList<int>{0} << 0
            << QList<uint>{ID_ADD_FRAME,         ID_ADD_FRAMES_FROM_FILES, ID_DUPLICATE_FRAMES,
                           ID_DELETE_FRAMES,     ID_REVERSE_ORDER,         ID_MOVE_TO_LAST_FRAME,
                           ID_MOVE_TO_NEXT_FRAME};
        QTest::newRow("effects tab") << QList<int>{1, 3} << 1 << none;
    }
    void commandsFollowTheSelection() {
        QFETCH(QList<int>, selected);
        QFETCH(int, tab);
        QFETCH(QList<uint>, enabled);
        Select(selected);
        m_pSession->app.m_nMainTabMode = tab;
        m_pRouter->UpdateCommandUi();
        // Each command is checked both ways, so one that is enabled without being listed fails
        // just like one that is listed but disabled. The message names the command's number.
        for (UINT id : kFrameListCommands)
            QVERIFY2(m_pRouter->Action(id)->isEnabled() == enabled.contains(id),
                     qPrintable(QString::number(id)));
        m_pSession->app.m_nMainTabMode = 0;
    }

    // The toolbar's buttons and the rows on screen follow every change of the selection, also
    // one that no update of the document follows, as a Ctrl+click's: the buttons read what the
    // Frame menu reads.
    void theToolbarFollowsCtrlClicks_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("clicked");
        QTest::newRow("the only selected frame taken out") << 2 << 2;
        QTest::newRow("the last frame added") << 2 << 5;
        QTest::newRow("the first frame added") << 2 << 0;
    }
    void theToolbarFollowsCtrlClicks() {
        QFETCH(int, selected);
        QFETCH(int, clicked);
        Select({selected});
        // This is the last explicit refresh in the test. After the Ctrl+click the buttons must
        // follow by themselves, which is why the later checks wait with QTRY_COMPARE and do not
        // call UpdateCommandUi() again.
        m_pRouter->UpdateCommandUi();
        QTRY_COMPARE(RowsShownSelected(), QList<int>{selected});
        CFramesListView* view = m_pWindow->GetView();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          view->CellRect(clicked).center());
        QList<int> rows;
        for (CAnimFrame* frame : view->GetSelection())
            rows << m_pSession->doc.FindFrame(frame);
        // The selection is in click order, for example 2, 0, while the rows read from the screen
        // come in ascending order.
        std::sort(rows.begin(), rows.end());
        QTRY_COMPARE(RowsShownSelected(), rows);
        QToolBar* bar = m_pWindow->GetFrameToolBar();
        // Gives the first command whose button disagrees with a fresh query of its state, or 0 if
        // none does. A failed comparison then prints which command it was.
        auto mismatch = [&]() -> UINT {
            for (UINT id : kFrameListCommands)
                if (bar->widgetForAction(m_pRouter->Action(id))->isEnabled() !=
                    m_pRouter->Query(id).IsEnabled())
                    return id;
            return 0;
        };
        QTRY_COMPARE(mismatch(), UINT(0));
        // With the only frame taken out, deleting must be off. The comparison above would also
        // pass if button and query were wrong in the same way, so the state itself is checked
        // here.
        if (selected == clicked)
            QVERIFY(!bar->widgetForAction(m_pRouter->Action(ID_DELETE_FRAMES))->isEnabled());
    }

    void theToolbarRunsTheCommands() {
        QToolBar* bar = m_pWindow->GetFrameToolBar();
        QCOMPARE(bar->actions().size(), 10);
        QCOMPARE(bar->actions().at(2)->toolTip(), QStringLiteral("Duplicate the Selected Frames"));
        QCOMPARE(bar->actions().at(9)->toolTip(),
                 QStringLiteral("Move the Selected Object(s) Forward"));
        // Row 4 is clicked before row 1, to tell click order from document order. The copies stand
        // in document order after row 4: 10, 20, 30, 40, 50, 20, 50, 60. The editing view shows
        // the copy at 5, of row 1, which was clicked last.
        Select({4, 1});
        m_pRouter->UpdateCommandUi();
        QTest::mouseClick(bar->widgetForAction(m_pRouter->Action(ID_DUPLICATE_FRAMES)),
                          Qt::LeftButton);
        CVantoraDoc& doc = m_pSession->doc;
        QCOMPARE(doc.GetFrameCount(), 8);
        QCOMPARE(doc.GetFrame(5)->m_wDelay, WORD(20));
        QCOMPARE(doc.GetFrame(6)->m_wDelay, WORD(50));
        QCOMPARE(m_pSession->edit.current, doc.GetFrame(5));
        QCOMPARE(doc.m_UndoManager.GetUndoCmd()->GetName(), std::string("Undo Duplicate Frame"));
        QVERIFY(doc.IsModified());
        // The new rows are there to click.
        QCOMPARE(m_pWindow->GetView()->verticalScrollBar()->maximum(),
                 std::max(0, 800 - m_pWindow->GetView()->viewport()->height()));
    }

    // The answers are used up in order. After No there are still six frames and no undo entry;
    // after Yes there are five. Execute() returns true both times: it says that the command ran,
    // not that frames were deleted.
    void deleteAsksFirst() {
        CMessageRecorder messages;
        Select({2});
        messages.answers = {IDNO, IDYES};
        QVERIFY(m_pRouter->Execute(ID_DELETE_FRAMES));
        QCOMPARE(m_pSession->doc.GetFrameCount(), 6);
        QCOMPARE(m_pSession->doc.m_UndoManager.GetUndoCount(), 0);
        QVERIFY(m_pRouter->Execute(ID_DELETE_FRAMES));
        QCOMPARE(m_pSession->doc.GetFrameCount(), 5);
        QCOMPARE(messages.texts, (std::vector<std::string>(
                                     2, "Are you sure you want to delete all selected frames?")));
        QCOMPARE(messages.flags.front(), UINT(MB_YESNO | MB_ICONQUESTION));
    }

    // A choice of 0 is the selected frames, 1 is all frames, -1 closes the dialog by Cancel and -2
    // expects no dialog. Reversing rows 1 and 3 swaps their delays 20 and 40 and leaves the 30
    // between them alone.
    void reverseAsksWithTwoSelected_data() {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("choice"); // -1 Cancel
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("selected frames")
            << QList<int>{1, 3} << 0 << QList<int>{10, 40, 30, 20, 50, 60};
        QTest::newRow("all frames") << QList<int>{1, 3} << 1 << QList<int>{60, 50, 40, 30, 20, 10};
        QTest::newRow("cancel") << QList<int>{1, 3} << -1 << QList<int>{10, 20, 30, 40, 50, 60};
        QTest::newRow("one selected: all, without asking")
            << QList<int>{1} << -2 << QList<int>{60, 50, 40, 30, 20, 10};
    }
    void reverseAsksWithTwoSelected() {
        QFETCH(QList<int>, selected);
        QFETCH(int, choice);
        QFETCH(QList<int>, delays);
        Select(selected);
        bool asked = false;
        // The answer has to be prepared before the command runs, as the command does not return
        // until its modal dialog closes. The flag shows that the dialog did open; without it a
        // missing dialog would go unnoticed.
        if (choice != -2)
            AnswerModal<CReverseOrderDlg>([&](CReverseOrderDlg* dialog) {
                asked = true;
                QCOMPARE(dialog->windowTitle(), QStringLiteral("Morlenta Vantora"));
                QCOMPARE(dialog->GetChoice(), 0);
                if (choice < 0) {
                    dialog->reject();
                    return;
                }
                QTest::mouseClick(dialog->findChild<QRadioButton*>(choice == 0 ? "1246" : "1247"),
                                  Qt::LeftButton);
                QTest::mouseClick(
                    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                    Qt::LeftButton);
            });
        m_pRouter->Execute(ID_REVERSE_ORDER);
        QCOMPARE(asked, choice != -2);
        QCOMPARE(Delays(), delays);
        // A reversal is a single undo step however many frames it moves, and a cancelled one
        // leaves no step.
        QCOMPARE(m_pSession->doc.m_UndoManager.GetUndoCount(), choice == -1 ? 0 : 1);
    }

    void addFramesFromFilesAsksForImages() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("red.png"));
        QImage red(4, 3, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(path));
        FileChooserRequest asked;
        QStringList answer{path};
        // The hook holds both variables by reference. Clearing the answer further down therefore
        // changes what the same hook returns, and the second run acts as a cancelled chooser.
        SetFileChooser([&](const FileChooserRequest& request) {
            asked = request;
            return answer;
        });
        // The current frame is set directly, with no click. The new frame goes in after it, at
        // index 2, and is then the selected one.
        m_pSession->edit.current = m_Frames[1];
        QVERIFY(m_pRouter->Execute(ID_ADD_FRAMES_FROM_FILES));
        QCOMPARE(asked.mode, FileChooserRequest::OpenFiles);
        QCOMPARE(asked.caption, QStringLiteral("Add Image Frame(s)"));
        QVERIFY(asked.filters.front().startsWith(QStringLiteral("All Supported Formats (*.gif")));
        CVantoraDoc& doc = m_pSession->doc;
        QCOMPARE(doc.GetFrameCount(), 7);
        QCOMPARE(doc.FindFrame(m_pWindow->GetView()->GetSelection().GetTail()), 2);

        // An empty list of files changes nothing: the count stays at 7, and the one undo step is
        // still that of the first run.
        answer.clear();
        QVERIFY(m_pRouter->Execute(ID_ADD_FRAMES_FROM_FILES));
        QCOMPARE(doc.GetFrameCount(), 7);
        QCOMPARE(doc.m_UndoManager.GetUndoCount(), 1);
    }

    // The delays 20, 20 and 50 differ, so the dialog opens with an empty field and the typed 30 is
    // the whole entry. Undo must give each frame its own old delay back, not one value for all
    // three.
    void delayOfTheSelectedFrames() {
        m_Frames[0]->m_wDelay = 20;
        m_Frames[1]->m_wDelay = 20;
        m_Frames[2]->m_wDelay = 50;
        Select({0, 1, 2});
        bool opened = false;
        AnswerModal<CEditDelayDlg>([&](CEditDelayDlg* dialog) {
            opened = true;
            // A failed check returns from this lambda at once. Closing is therefore tied to the
            // scope; a modal dialog left open would keep the command, and with it the test, from
            // returning.
            CloseAfter close(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Delay"));
            QCOMPARE(dialog->GetDelayEdit()->text(), QString());
            QVERIFY(dialog->findChild<QRadioButton*>("1246")->isChecked());
            QTest::keyClicks(dialog->GetDelayEdit(), "30");
            QVERIFY(dialog->grab().save(QStringLiteral(VANTORA_BINARY_DIR "/delay-dialog.png")));
            ClickOk(dialog);
        });
        QVERIFY(m_pRouter->Execute(ID_FRAME_DELAY));
        QVERIFY(opened);
        CVantoraDoc& doc = m_pSession->doc;
        QCOMPARE(Delays(), (QList<int>{30, 30, 30, 40, 50, 60}));
        QCOMPARE(doc.m_UndoManager.GetUndoCmd()->GetName(), std::string("Undo Modify Delay"));
        QVERIFY(doc.IsModified());
        doc.OnEditUndo();
        QCOMPARE(Delays(), (QList<int>{20, 20, 50, 40, 50, 60}));
        doc.OnEditRedo();
        QCOMPARE(Delays(), (QList<int>{30, 30, 30, 40, 50, 60}));
    }

    // With nothing selected the choice for the selected frames is disabled and the one for all
    // frames is taken, so the delay reaches all six frames.
    void delayWithoutSelectionGoesToAllFrames() {
        // As a Ctrl+click on the only selected frame leaves it.
        m_pWindow->GetView()->ClearSelection();
        AnswerModal<CEditDelayDlg>([&](CEditDelayDlg* dialog) {
            CloseAfter close(dialog);
            QVERIFY(!dialog->findChild<QRadioButton*>("1246")->isEnabled());
            QVERIFY(dialog->findChild<QRadioButton*>("1247")->isChecked());
            QTest::keyClicks(dialog->GetDelayEdit(), "5");
            ClickOk(dialog);
        });
        QVERIFY(m_pRouter->Execute(ID_FRAME_DELAY));
        QCOMPARE(Delays(), (QList<int>{5, 5, 5, 5, 5, 5}));
    }

    void interlaceShownOnlyWhenShared_data() {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("second");
        QTest::addColumn<bool>("shown");
        QTest::newRow("mixed") << true << false << false;
        QTest::newRow("both") << true << true << true;
        QTest::newRow("neither") << false << false << false;
    }
    // The box is ticked only if both selected frames are interlaced. A delay is typed because the
    // field starts empty and the dialog refuses an empty entry. In the mixed case OK writes the
    // unticked box to both frames, so the first one loses its flag.
    void interlaceShownOnlyWhenShared() {
        QFETCH(bool, first);
        QFETCH(bool, second);
        QFETCH(bool, shown);
        SetFrameInterlaced(*m_Frames[1], first);
        SetFrameInterlaced(*m_Frames[3], second);
        Select({1, 3});
        AnswerModal<CEditDelayDlg>([&](CEditDelayDlg* dialog) {
            CloseAfter close(dialog);
            QCOMPARE(dialog->findChild<QCheckBox*>("1139")->isChecked(), shown);
            QCOMPARE(dialog->GetDelayEdit()->text(), QString()); // 20 and 40 differ
            QTest::keyClicks(dialog->GetDelayEdit(), "25");
            ClickOk(dialog);
        });
        QVERIFY(m_pRouter->Execute(ID_FRAME_DELAY));
        // OK sets the flag as shown on every frame concerned.
        QCOMPARE(bool(IsFrameInterlaced(*m_Frames[1])), shown);
        QCOMPARE(bool(IsFrameInterlaced(*m_Frames[3])), shown);
        QCOMPARE(m_Frames[3]->m_wDelay, WORD(25));
    }

    // Accepted are whole numbers from 0 to 32767, both ends included. 32768 would fit in the
    // frame's WORD but is refused, and 1.5 is refused rather than cut to 1.
    void delayEntries_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("delay"); // -1: refused
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("letters") << "abc" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("too long") << "32768" << -1;
        QTest::newRow("fraction") << "1.5" << -1;
        QTest::newRow("longest") << "32767" << 32767;
        QTest::newRow("none") << "0" << 0;
    }
    void delayEntries() {
        QFETCH(QString, typed);
        QFETCH(int, delay);
        CMessageRecorder messages;
        Select({0});
        bool stayedOpen = false;
        AnswerModal<CEditDelayDlg>([&](CEditDelayDlg* dialog) {
            CloseAfter close(dialog);
            // The field opens with the frame's delay, 10, so it is emptied first; otherwise the
            // typed characters would join those digits. For the empty entry nothing is typed after
            // that.
            QTest::keyClick(dialog->GetDelayEdit(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(dialog->GetDelayEdit(), Qt::Key_Delete);
            QTest::keyClicks(dialog->GetDelayEdit(), typed);
            ClickOk(dialog);
            // Read before the lambda ends, because the guard above closes the dialog on the way
            // out and it would then look closed in every case.
            stayedOpen = dialog->isVisible();
        });
        QVERIFY(m_pRouter->Execute(ID_FRAME_DELAY));
        CVantoraDoc& doc = m_pSession->doc;
        QCOMPARE(stayedOpen, delay < 0);
        // A refused entry gives one message, keeps the dialog open and leaves no trace in the
        // document: no undo step, and the delay is still 10.
        if (delay < 0) {
            QCOMPARE(messages.texts,
                     std::vector<std::string>{"Please enter an integer between 0 and 32767."});
            QCOMPARE(doc.m_UndoManager.GetUndoCount(), 0);
            QCOMPARE(m_Frames[0]->m_wDelay, WORD(10));
        } else {
            QVERIFY(messages.texts.empty());
            QCOMPARE(int(m_Frames[0]->m_wDelay), delay);
        }
    }

    // Each press of the Up key adds one, so 10 becomes 12, and OK stores the stepped number as if
    // it had been typed.
    void delayArrowsStepTheNumber() {
        Select({0});
        AnswerModal<CEditDelayDlg>([&](CEditDelayDlg* dialog) {
            CloseAfter close(dialog);
            QTest::keyClick(dialog->GetDelayEdit(), Qt::Key_Up);
            QTest::keyClick(dialog->GetDelayEdit(), Qt::Key_Up);
            QCOMPARE(dialog->GetDelayEdit()->text(), QStringLiteral("12"));
            ClickOk(dialog);
        });
        QVERIFY(m_pRouter->Execute(ID_FRAME_DELAY));
        QCOMPARE(m_Frames[0]->m_wDelay, WORD(12));
    }

    // The entry is thrown away with the dialog, without an undo step. Execute() still returns
    // true, as the command itself was run.
    void cancelledDelayChangesNothing() {
        AnswerModal<CEditDelayDlg>([](CEditDelayDlg* dialog) {
            QTest::keyClicks(dialog->GetDelayEdit(), "99");
            dialog->reject();
        });
        QVERIFY(m_pRouter->Execute(ID_FRAME_DELAY));
        QCOMPARE(Delays(), (QList<int>{10, 20, 30, 40, 50, 60}));
        QCOMPARE(m_pSession->doc.m_UndoManager.GetUndoCount(), 0);
    }

    // The frames of the old banner leave the selection; the new banner's frame, which the
    // editing view shows, is the selection.
    void aNewBannerSelectsItsFrameAlone() {
        Select({1, 2});
        CVantoraDoc& doc = m_pSession->doc;
        QVERIFY(doc.OnNewDocument());
        const CAnimFrameList& selection = m_pWindow->GetView()->GetSelection();
        QCOMPARE(selection.GetCount(), 1);
        QCOMPARE(selection.GetTail(), doc.GetFrame(0));
        QCOMPARE(doc.GetEditViewFrame(), doc.GetFrame(0));
    }

private:
    // Selects the rows by clicks, the first plain, the others with Ctrl.
    void Select(const QList<int>& rows) {
        CFramesListView* view = m_pWindow->GetView();
        view->ClearSelection();
        for (int i = 0; i < rows.size(); ++i)
            QTest::mouseClick(view->viewport(), Qt::LeftButton,
                              i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              view->CellRect(rows[i]).center());
    }
    // The rows the screen shows highlighted, as the window was last painted.
    QList<int> RowsShownSelected() const {
        CFramesListView* view = m_pWindow->GetView();
        QWidget* viewport = view->viewport();
        // grabWindow() takes its offset from the corner of the window, so the viewport's origin is
        // mapped to that.
        const QPoint at = viewport->mapTo(m_pWindow.get(), QPoint());
        const QImage shown = m_pWindow->screen()
                                 ->grabWindow(m_pWindow->winId(), at.x(), at.y(), viewport->width(),
                                              viewport->height())
                                 .toImage();
        const QRgb highlight = view->palette().color(QPalette::Highlight).rgb();
        QList<int> rows;
        for (int row = 0; row < int(m_Frames.size()); ++row) {
            // A point one pixel inside the row's corner stands for the row's background. Rows
            // scrolled out of the shot are skipped, since reading a pixel outside the image is not
            // valid.
            const QPoint corner = view->CellRect(row).topLeft() + QPoint(1, 1);
            if (shown.rect().contains(corner) && shown.pixel(corner) == highlight)
                rows << row;
        }
        return rows;
    }
    QList<int> Delays() const {
        QList<int> delays;
        for (CAnimFrame* frame : m_pSession->doc.GetFrames())
            delays << frame->m_wDelay;
        return delays;
    }

    std::unique_ptr<SDocSession> m_pSession;
    std::unique_ptr<CFramesListFrameWnd> m_pWindow;
    CCommandRouter* m_pRouter = nullptr;
    // Pointers to the document's frames in their first order, not owned here. They lose their use
    // once the document drops those frames, as a new or opened document does.
    std::vector<CAnimFrame*> m_Frames;
};

VANTORA_QTEST(FramesListTest)
#include "FramesListTest.moc"
