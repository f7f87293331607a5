// The frame on screen and the frames list's selection are one state: a step taken back or done
// again in a frame other than the one shown brings that frame on screen with the list's
// selection on it, whatever kind of step it was, and the frame commands and a Shift range then
// start from it.
#include "shell/EditViewSupport.h"

#include "AnimationUiTestSupport.h"
#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/EditDelayDlg.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListView.h"
#include "common/QtTestRegistry.h"
#include "model/commands/GeneralCmds.h"
#include "model/commands/PropertyEdit.h"
#include "widgets/CommandIds.h"

namespace {

enum EFrameStep { kDeleteStep, kCutStep, kPasteStep, kAddStep, kMoveStep, kNudgeStep, kNameStep };

// What the steps change of a frame: its items with their places and names.
using FrameState = QList<QPair<quintptr, QString>>;

FrameState StateOf(const CAnimFrame* frame) {
    FrameState state;
    for (const CObjItem* item : frame->m_ObjList)
        state << qMakePair(quintptr(item),
                           QStringLiteral("%1,%2 %3")
                               .arg(item->m_nX)
                               .arg(item->m_nY)
                               .arg(QString::fromStdString(item->GetObject()->m_strName)));
    return state;
}

} // namespace

class ProgramShownFrameTest : public QObject {
    Q_OBJECT
private slots:
    void aStepInAnotherFrameShowsThatFrame_data() {
        QTest::addColumn<int>("step");
        QTest::newRow("delete") << int(kDeleteStep);
        QTest::newRow("cut") << int(kCutStep);
        QTest::newRow("paste") << int(kPasteStep);
        QTest::newRow("add") << int(kAddStep);
        QTest::newRow("move") << int(kMoveStep);
        QTest::newRow("nudge") << int(kNudgeStep);
        QTest::newRow("property") << int(kNameStep);
    }
    void aStepInAnotherFrameShowsThatFrame() {
        QFETCH(int, step);
        CEditViewSession s(300, 200);
        SLocalClipboard local;
        SMessageLog yes(IDYES);
        CVantoraDoc* doc = s.Doc();
        m_pList = s.Session().Frame()->GetFramesBar()->GetFramesListFrame()->GetView();
        s.Command(ID_ADD_FRAME);
        CAnimFrame* first = doc->GetFrame(0);
        CAnimFrame* second = doc->GetFrame(1);
        Pick(0);
        QCOMPARE(s.Frame(), first);
        CObjItem* box = s.AddBox(40, 40, 60, 30);
        s.Click(s.ClientOf(70, 55));
        QCOMPARE(s.Selection(), std::vector<CObjItem*>{box});
        const FrameState before = StateOf(first);
        MakeStep(s, EFrameStep(step), box);
        const FrameState after = StateOf(first);
        QVERIFY(after != before);

        Pick(1);
        QCOMPARE(s.Frame(), second);
        s.Command(ID_EDIT_UNDO);
        QCOMPARE(StateOf(first), before);
        CheckShown(s, first);
        Pick(1);
        s.Command(ID_EDIT_REDO);
        QCOMPARE(StateOf(first), after);
        CheckShown(s, first);

        // The frame commands act on the frame on screen.
        AnswerModal<CEditDelayDlg>([](CEditDelayDlg* dialog) {
            CloseAfter close(dialog);
            QTest::keyClicks(dialog->GetDelayEdit(), "77");
            ClickOk(dialog);
        });
        s.Command(ID_FRAME_DELAY);
        QCOMPARE(first->m_wDelay, WORD(77));
        QVERIFY(second->m_wDelay != WORD(77));
        s.Command(ID_DELETE_FRAMES);
        QCOMPARE(doc->GetFrameCount(), 1);
        QCOMPARE(doc->GetFrame(0), second);
        CheckShown(s, second);
    }

    // The fixed end of a Shift range is part of the selection: after an undo has put the
    // selection on the frame holding the step, Shift+click ranges from that frame, not from the
    // row clicked last.
    void aShiftClickRangesFromTheFrameAnUndoShows() {
        CEditViewSession s(300, 200);
        CVantoraDoc* doc = s.Doc();
        m_pList = s.Session().Frame()->GetFramesBar()->GetFramesListFrame()->GetView();
        for (int i = 0; i < 5; ++i)
            s.Command(ID_ADD_FRAME);
        Pick(3);
        s.AddBox(40, 40, 60, 30);
        s.Click(s.ClientOf(70, 55));
        QTest::keyClick(s.View(), Qt::Key_Right);
        Pick(1);
        s.Command(ID_EDIT_UNDO);
        CheckShown(s, doc->GetFrame(3));
        Pick(5, Qt::ShiftModifier);
        QList<int> rows;
        for (CAnimFrame* frame : m_pList->GetSelection())
            rows << doc->FindFrame(frame);
        QCOMPARE(rows, (QList<int>{3, 4, 5}));
        QCOMPARE(s.Frame(), doc->GetFrame(5));
    }

private:
    // A click on the row, as the user picks a frame.
    void Pick(int row, Qt::KeyboardModifiers modifiers = {}) {
        const QPoint at = m_pList->CellRect(row).center();
        QVERIFY(m_pList->viewport()->rect().contains(at));
        QTest::mouseClick(m_pList->viewport(), Qt::LeftButton, modifiers, at);
    }

    // The editing view shows the frame and the list's selection is that frame alone.
    void CheckShown(CEditViewSession& s, CAnimFrame* frame) {
        QCOMPARE(s.Frame(), frame);
        QCOMPARE(m_pList->GetSelection().GetCount(), 1);
        QCOMPARE(m_pList->GetSelection().GetTail(), frame);
    }

    void MakeStep(CEditViewSession& s, EFrameStep step, CObjItem* box) {
        switch (step) {
        case kDeleteStep:
            s.Command(ID_EDIT_CLEAR);
            break;
        case kCutStep:
            s.Command(ID_EDIT_CUT);
            break;
        case kPasteStep:
            s.Command(ID_EDIT_COPY);
            s.Command(ID_EDIT_PASTE);
            break;
        case kAddStep:
            s.Command(ID_SHAPE_FIRST);
            s.Drag(s.ClientOf(150, 20), s.ClientOf(200, 60));
            break;
        case kMoveStep:
            s.Drag(s.ClientOf(70, 55), s.ClientOf(90, 75));
            break;
        case kNudgeStep:
            QTest::keyClick(s.View(), Qt::Key_Right);
            break;
        case kNameStep:
            QCOMPARE(EditProperty<CModifyObjNameCmd>(s.Doc(), box, std::string("Foo")),
                     EEditResult::kApplied);
            break;
        }
    }

    CFramesListView* m_pList = nullptr;
};

VANTORA_QTEST(ProgramShownFrameTest)
#include "ProgramShownFrameTest.moc"
