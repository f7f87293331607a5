// The Text tab in the program's main window: typing a word goes in whole, and the editing keys
// and commands (Delete, Cut, Copy, Paste) edit the text while it has the focus, one step each,
// never the objects.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/text/TextContent.h"
#include "properties/EditTextDlgBar.h"
#include "properties/QtRichEdit.h"
#include "shell/ShellTestSupport.h"
#include "widgets/CommandIds.h"

namespace {

QString FirstLine(const CObjItem& item) {
    const CTextRun& run = TextOf(item)->m_Runs[0];
    return QString::fromStdU16String(std::u16string(run.GetTextView()));
}

} // namespace

class TextBarShellTest : public QObject {
    Q_OBJECT
private slots:
    void editingKeysEditTheTextNotTheObjects() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        QVERIFY(QTest::qWaitForWindowActive(session.Frame()));
        CVantoraDoc* doc = session.Doc();
        CAnimFrame* frame = doc->GetEditViewFrame();
        CObjItem* item = NewShapeItem(new CTextContent); // "Text"
        frame->m_ObjList.AddTail(item);
        frame->m_SelList.AddTail(item);
        doc->UpdateAllViews(nullptr, kHintObjects, frame);
        CEditPropertiesBar* bar = session.Frame()->GetPropertiesBar();
        bar->SetActiveTab(1);
        CQtRichEdit* edit = bar->GetTextBar()->GetRichEdit();
        edit->setFocus();
        QVERIFY(edit->hasFocus());

        const struct {
            const char* step;
            std::function<void()> act;
            const char* text;
            int commands = 1; // one per keystroke that changed the text
        } steps[] = {
            {"cut the first letter",
             [&] {
                 QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
                 QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
                 QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
             },
             "ext"},
            {"paste it at the end",
             [&] {
                 QTest::keyClick(edit, Qt::Key_End);
                 QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
             },
             "extT"},
            {"copy and paste a letter",
             [&] {
                 QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
                 QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
                 QTest::keyClick(edit, Qt::Key_Home);
                 QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
             },
             "TextT"},
            {"delete key", [&] { QTest::keyClick(edit, Qt::Key_Delete); }, "TxtT"},
            {"delete command", [&] { session.Router().Execute(ID_EDIT_CLEAR); }, "TtT"},
            {"type a word", [&] { QTest::keyClicks(edit, QStringLiteral("ex")); }, "TextT", 2},
        };
        int count = doc->m_UndoManager.GetUndoCount();
        for (const auto& s : steps) {
            s.act();
            QVERIFY2(FirstLine(*item) == QString::fromLatin1(s.text), s.step);
            QCOMPARE(frame->m_ObjList.GetCount(), 1);
            QCOMPARE(g_pCurrentObjItem, item);
            count += s.commands;
            QCOMPARE(doc->m_UndoManager.GetUndoCount(), count);
            QCOMPARE(doc->m_UndoManager.GetUndoCmd()->GetName(), std::string("Undo Modify Text"));
        }
    }
};

VANTORA_QTEST(TextBarShellTest)
#include "TextBarShellTest.moc"
