// The Text tab in the program's main window: typing a word goes in whole, the editing keys and
// commands (Delete, Cut, Copy, Paste) edit the text while it has the focus, one step each, never
// the objects, and a text added or selected shows its format at once.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/text/TextContent.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FontSizeComboBox.h"
#include "properties/QtRichEdit.h"
#include "shell/GalleryTestSupport.h"
#include "shell/ObjectsOutlookPanes.h"
#include "shell/PresetedObjectsBar.h"
#include "shell/ShellTestSupport.h"
#include "widgets/CommandIds.h"
#include "widgets/IconCheckButton.h"

#include <QLineEdit>
#include <QTimer>

namespace {

QString FirstLine(const CObjItem& item) {
    const CTextRun& run = TextOf(item)->m_Runs[0];
    return QString::fromStdU16String(std::u16string(run.GetTextView()));
}

} // namespace

class TextBarShellTest : public QObject {
    Q_OBJECT
private slots:
    // The program with one text object ("Text", Arial 32 points) selected, its Text tab shown.
    void init() {
        m_pSettings = std::make_unique<CTempSettings>();
        m_pSession = std::make_unique<CShellSession>();
        QVERIFY(m_pSession->Started());
        QVERIFY(QTest::qWaitForWindowActive(m_pSession->Frame()));
        CAnimFrame* frame = Frame();
        m_pItem = NewShapeItem(new CTextContent);
        frame->m_ObjList.AddTail(m_pItem);
        Select(m_pItem);
        m_pSession->Frame()->GetPropertiesBar()->SetActiveTab(1);
    }
    void cleanup() {
        m_pSession.reset();
        m_pSettings.reset();
    }

    void editingKeysEditTheTextNotTheObjects() {
        CShellSession& session = *m_pSession;
        CVantoraDoc* doc = session.Doc();
        CAnimFrame* frame = Frame();
        CObjItem* item = m_pItem;
        CQtRichEdit* edit = TextBar()->GetRichEdit();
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

    void anAddedOrSelectedTextShowsItsFormatAtOnce() {
        CObjItem* first = m_pItem;
        CEditTextDlgBar* textBar = TextBar();
        textBar->GetTimer()->stop(); // only what the bar does at once counts
        auto* bold =
            textBar->findChild<CIconCheckButton*>(QString::number(CEditTextDlgBar::IDC_BOLD));
        CXFontSizeComboBox* size = textBar->GetSizeCombo();

        // Bold at 26 points.
        CQtRichEdit* edit = textBar->GetRichEdit();
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(bold, Qt::LeftButton);
        size->setFocus();
        size->lineEdit()->selectAll();
        QTest::keyClicks(size, QStringLiteral("26"));
        QTest::keyClick(size, Qt::Key_Return);
        QCOMPARE(TextOf(*first)->m_Runs[0].m_nSize, 520);
        QCOMPARE(TextOf(*first)->m_Runs[0].m_bBold, 1);

        // A preset text from the Preset Objects bar: 40 points, not bold.
        CPresetedObjectsBar* presets = m_pSession->Frame()->GetPresetObjectsBar();
        gallerytest::ClickPageButton(presets->GetToolBox(), 0);
        QTest::mouseClick(presets->GetPage(0)->GetButton(0), Qt::LeftButton);
        CObjItem* preset = Frame()->m_ObjList.GetTail();
        QVERIFY(preset != first);
        const CTextRun& run = TextOf(*preset)->m_Runs[0];
        QCOMPARE(run.m_nSize, 800);
        QCOMPARE(size->GetSize(), run.m_nSize);
        QVERIFY(!bold->GetCheck());

        Select(first);
        QCOMPARE(size->GetSize(), 520);
        QVERIFY(bold->GetCheck());
    }

private:
    CAnimFrame* Frame() const { return m_pSession->Doc()->GetEditViewFrame(); }
    CEditTextDlgBar* TextBar() const {
        return m_pSession->Frame()->GetPropertiesBar()->GetTextBar();
    }
    // Makes the item the only selected one, as a click on it does.
    void Select(CObjItem* item) const {
        Frame()->m_SelList.ReleaseAll();
        Frame()->m_SelList.AddTail(item);
        m_pSession->Doc()->UpdateAllViews(nullptr, kHintObjects, Frame());
    }

    std::unique_ptr<CTempSettings> m_pSettings;
    std::unique_ptr<CShellSession> m_pSession;
    CObjItem* m_pItem = nullptr; // the text object, held by the frame
};

VANTORA_QTEST(TextBarShellTest)
#include "TextBarShellTest.moc"
