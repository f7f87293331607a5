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
#include "model/commands/TextCmds.h"
#include "qel/controls/XColorButton.h"
#include "shell/EditBannerFrameWnd.h"
#include "shell/PaintToolsToolbar.h"
#include "widgets/CommandIds.h"
#include "widgets/DibImage.h"

namespace {

enum EFrameStep {
    kDeleteStep,
    kCutStep,
    kPasteStep,
    kAddStep,
    kMoveStep,
    kNudgeStep,
    kNameStep,
    kResizeStep,
    kTurnStep,
    kZOrderStep,
    kColourStep,
    kTextStep,
};

// What the steps change of a frame: its items in stacking order with their places, names and
// rendered pictures.
using FrameState = QList<QPair<quintptr, QString>>;

FrameState StateOf(const CAnimFrame* frame) {
    FrameState state;
    for (const CObjItem* item : frame->m_ObjList) {
        const QImage picture = ImageFromDib32(item->GetObject()->GetBitmap());
        state << qMakePair(quintptr(item),
                           QStringLiteral("%1,%2 %3 %4x%5 %6")
                               .arg(item->m_nX)
                               .arg(item->m_nY)
                               .arg(QString::fromStdString(item->GetObject()->m_strName))
                               .arg(picture.width())
                               .arg(picture.height())
                               .arg(qHashBits(picture.constBits(), size_t(picture.sizeInBytes()))));
    }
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
        QTest::newRow("resize") << int(kResizeStep);
        QTest::newRow("turn") << int(kTurnStep);
        QTest::newRow("z-order") << int(kZOrderStep);
        QTest::newRow("colour") << int(kColourStep);
        QTest::newRow("text") << int(kTextStep);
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
        // Above the box and away from where the steps act, so a stacking step has work to do.
        s.AddBox(220, 140, 30, 20, RGB(0, 0, 200));
        CObjItem* target = box;
        if (step == kTextStep) {
            s.Command(ID_ADD_TEXT_OBJECT);
            target = first->m_ObjList.GetTail();
        } else {
            s.Click(s.ClientOf(70, 55));
        }
        QCOMPARE(s.Selection(), std::vector<CObjItem*>{target});
        const FrameState before = StateOf(first);
        MakeStep(s, EFrameStep(step), target);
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

    // The step on the selected object, a box from (40, 40) to (100, 70) or a text.
    void MakeStep(CEditViewSession& s, EFrameStep step, CObjItem* target) {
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
            QCOMPARE(EditProperty<CModifyObjNameCmd>(s.Doc(), target, std::string("Foo")),
                     EEditResult::kApplied);
            break;
        case kResizeStep:
            s.Drag(s.ClientOf(100, 70), s.ClientOf(130, 90));
            QCOMPARE(s.UndoText(), std::string("Undo Resize Object"));
            break;
        case kTurnStep:
            // The turning handle stands 30 pixels right of the right edge's middle.
            s.Drag(s.ClientOf(130, 55), s.ClientOf(100, 10));
            QCOMPARE(s.UndoText(), std::string("Undo Rotate Object"));
            break;
        case kZOrderStep:
            s.Command(ID_MOVE_TO_FRONT);
            QCOMPARE(s.UndoText(), std::string("Undo Move to Front"));
            break;
        case kColourStep:
            FindComposeFrame(s.View())->GetPaintToolsToolbar()->GetColorButton(10)->SetColor(
                RGB(9, 9, 9));
            s.Command(ID_PICK_FILLED_COLOR);
            QCOMPARE(s.UndoText(), std::string("Undo Modify Fill Color"));
            break;
        case kTextStep: {
            CTextRunArray runs = CModifyTextCmd::Read(*target);
            runs[0].m_nSize *= 2;
            QCOMPARE(EditProperty<CModifyTextCmd>(s.Doc(), target, runs), EEditResult::kApplied);
            break;
        }
        }
    }

    CFramesListView* m_pList = nullptr;
};

VANTORA_QTEST(ProgramShownFrameTest)
#include "ProgramShownFrameTest.moc"
