// The Text tab in the program's main window: typing a word goes in whole, the editing keys and
// commands (Delete, Cut, Copy, Paste) edit the text while it has the focus, one step each, never
// the objects, and a text added or selected shows its format at once.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/text/TextContent.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FontComboBox.h"
#include "properties/FontSizeComboBox.h"
#include "properties/QtRichEdit.h"
#include "qel/controls/QelSliderEdit.h"
#include "shell/GalleryTestSupport.h"
#include "shell/ObjectsOutlookPanes.h"
#include "shell/PresetedObjectsBar.h"
#include "shell/ShellTestSupport.h"
#include "widgets/CommandIds.h"
#include "widgets/IconCheckButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTextBlock>
#include <QTimer>

#include <functional>
#include <iterator>
#include <vector>

namespace {

QString FirstLine(const CObjItem& item) {
    const CTextRun& run = TextOf(item)->m_Runs[0];
    return QString::fromStdU16String(std::u16string(run.GetTextView()));
}

// The item's lines as the box shows them.
QString TextOfItem(const CObjItem& item) {
    QStringList lines{QString()};
    for (const CTextRun& run : TextOf(item)->m_Runs) {
        lines.back() += QString::fromStdU16String(std::u16string(run.GetTextView()));
        if (run.m_bLineBreak)
            lines << QString();
    }
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace

class TextBarShellTest : public QObject {
    Q_OBJECT
private slots:
    // The program with one text object ("Text", Arial 32 points) selected, its Text tab shown.
    void init() {
        QVERIFY(m_Program.Start());
        QVERIFY(QTest::qWaitForWindowActive(m_Program->Frame()));
        CAnimFrame* frame = Frame();
        m_pItem = NewShapeItem(new CTextContent);
        frame->m_ObjList.AddTail(m_pItem);
        Select(m_pItem);
        m_Program->Frame()->GetPropertiesBar()->SetActiveTab(1);
    }
    void cleanup() { m_Program.Stop(); }

    void editingKeysEditTheTextNotTheObjects() {
        CShellSession& session = *m_Program;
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
        CPresetedObjectsBar* presets = m_Program->Frame()->GetPresetObjectsBar();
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

    // Enter in the Size box applies the typed size to the selection whenever the selection has
    // another size (mixed sizes included), whatever was typed or picked before; one step. A
    // size the selection has already changes nothing.
    void aTypedSizeAppliesWhenTheSelectionHasAnother() {
        CEditTextDlgBar* textBar = TextBar();
        CQtRichEdit* edit = textBar->GetRichEdit();
        CXFontSizeComboBox* size = textBar->GetSizeCombo();
        CVantoraDoc* doc = m_Program->Doc();
        const auto sizes = [this] {
            QList<int> out;
            for (int i = 0; i < TextOf(*m_pItem)->m_Runs.GetSize(); ++i)
                out << TextOf(*m_pItem)->m_Runs[i].m_nSize;
            return out;
        };
        // The text's own controls follow its selection, as the bar's timer shows it.
        const auto select = [&](std::function<void()> keys, const QString& shown) {
            edit->setFocus();
            keys();
            QTRY_COMPARE(size->currentText(), shown);
        };
        const auto caretAtEnd = [&] {
            select([&] { QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier); },
                   QStringLiteral("32"));
        };
        const auto selectAll = [&](const QString& shown) {
            select([&] { QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier); }, shown);
        };
        const auto type = [&](const QString& text) {
            size->setFocus();
            size->lineEdit()->selectAll();
            QTest::keyClicks(size, text);
            QTest::keyClick(size, Qt::Key_Return);
        };
        const auto pick = [&](const QString& text) {
            size->showPopup();
            QAbstractItemView* list = size->view();
            const QModelIndex index = list->model()->index(size->findText(text), 0);
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            // The closed list gives the window back its activation, as a window system does.
            m_Program->Frame()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_Program->Frame()));
        };
        const QString all32 = QStringLiteral("32");

        const struct {
            const char* name;
            std::function<void()> before; // leaves the whole text selected at 32 points
            std::function<void()> last;
            QList<int> sizes;
            int steps;
        } cases[] = {
            {"caret then selection",
             [&] {
                 caretAtEnd();
                 type(QStringLiteral("26"));
                 selectAll(all32);
             },
             [&] { type(QStringLiteral("26")); },
             {520},
             1},
            {"list pick then typed",
             [&] {
                 caretAtEnd();
                 pick(QStringLiteral("26"));
                 selectAll(all32);
             },
             [&] { type(QStringLiteral("26")); },
             {520},
             1},
            {"typed then list pick",
             [&] {
                 caretAtEnd();
                 type(QStringLiteral("26"));
                 selectAll(all32);
             },
             [&] { pick(QStringLiteral("26")); },
             {520},
             1},
            {"selection then the same value",
             [&] { selectAll(all32); },
             [&] { type(QStringLiteral("32")); },
             {640},
             0},
            {"an unlisted size then the same again",
             [&] {
                 selectAll(all32);
                 type(QStringLiteral("26.5"));
                 selectAll(QStringLiteral("26.5"));
             },
             [&] { type(QStringLiteral("26.5")); },
             {530},
             0},
            {"mixed sizes then the size of a part",
             [&] {
                 select(
                     [&] {
                         QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
                         QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
                     },
                     all32);
                 type(QStringLiteral("40"));
                 selectAll(QString());
             },
             [&] { type(QStringLiteral("32")); },
             {640},
             1},
        };
        for (const auto& c : cases) {
            // The text as each case starts it: "Text" at 32 points, whole.
            Select(m_pItem);
            selectAll(CXFontSizeComboBox::FormatSize(TextOf(*m_pItem)->m_Runs[0].m_nSize));
            type(all32);
            QVERIFY2(sizes() == QList<int>{640}, c.name);
            c.before();
            const int steps = doc->m_UndoManager.GetUndoCount();
            c.last();
            QVERIFY2(sizes() == c.sizes, c.name);
            QVERIFY2(doc->m_UndoManager.GetUndoCount() - steps == c.steps, c.name);
        }
    }

    // Undo and Redo by their keys in the box: the caret stands where the step changed the text,
    // and a letter typed next lands there; a step that changed only formats keeps the selection.
    void undoAndRedoLeaveTheCaretAtTheStep_data() {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("redo");
        QTest::addColumn<bool>("grown");    // Shift+Right before "X"
        QTest::addColumn<QString>("typed"); // the text after "X" is typed once the step is undone
        const QString typed[][2] = {{"TextaX", "TextabX"},
                                    {"TeXxt", "TeQXxt"},
                                    {"TeXxt", "Te\nXxt"},
                                    {"TexXt", "TXt"},
                                    {"Xxt", "Xxt"}};
        for (int change = 0; change < int(std::size(typed)); ++change)
            for (const bool redo : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QLatin1String(redo ? "redo" : "undo"), QLatin1String(Changes()[change].name))))
                    << change << redo << false << typed[change][redo ? 1 : 0];
        // The selection given back runs as it was made, so Shift+Right grows it at its end.
        for (const bool redo : {false, true})
            QTest::newRow(redo ? "redo, a selection made bold, then grown"
                               : "undo, a selection made bold, then grown")
                << 4 << redo << true << "Xt";
    }
    void undoAndRedoLeaveTheCaretAtTheStep() {
        QFETCH(int, change);
        QFETCH(bool, redo);
        QFETCH(bool, grown);
        QFETCH(QString, typed);
        CQtRichEdit* box = TextBar()->GetRichEdit();
        box->setFocus();
        QVERIFY(box->hasFocus());
        Changes()[change].make(*this);
        QTest::keyClick(Focused(), Qt::Key_Z, Qt::ControlModifier);
        if (redo)
            QTest::keyClick(Focused(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        if (grown)
            QTest::keyClick(Focused(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClicks(Focused(), QStringLiteral("X"));
        QCOMPARE(TextOfItem(*m_pItem), typed);
        QCOMPARE(box->toPlainText(), typed);
    }

    // After any button of the bar, or a click on its empty space, the keys go on to the box with
    // its caret and selection: Delete takes one letter and asks nothing.
    void theBarsButtonsLeaveTheKeysInTheBox_data() {
        QTest::addColumn<int>("id"); // 0: the bar's empty space
        QTest::newRow("bold") << int(CEditTextDlgBar::IDC_BOLD);
        QTest::newRow("italic") << int(CEditTextDlgBar::IDC_ITALIC);
        QTest::newRow("left") << int(CEditTextDlgBar::IDC_ALIGN_LEFT);
        QTest::newRow("centre") << int(CEditTextDlgBar::IDC_ALIGN_CENTER);
        QTest::newRow("right") << int(CEditTextDlgBar::IDC_ALIGN_RIGHT);
        QTest::newRow("empty space") << 0;
    }
    void theBarsButtonsLeaveTheKeysInTheBox() {
        QFETCH(int, id);
        CEditTextDlgBar* textBar = TextBar();
        CQtRichEdit* box = textBar->GetRichEdit();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Left, Qt::ShiftModifier);
        if (id) {
            QTest::mouseClick(textBar->findChild<CIconCheckButton*>(QString::number(id)),
                              Qt::LeftButton);
        } else {
            const QPoint empty = EmptySpotOf(textBar);
            QVERIFY(!empty.isNull());
            QTest::mouseClick(textBar, Qt::LeftButton, {}, empty);
        }
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->textCursor().selectionStart(), 3);
        QCOMPARE(box->textCursor().selectionEnd(), 4);

        SMessageLog asked(IDYES);
        QTest::keyClick(Focused(), Qt::Key_Delete);
        QVERIFY(asked.texts.empty());
        QCOMPARE(Frame()->m_ObjList.GetCount(), 1);
        QCOMPARE(TextOfItem(*m_pItem), QStringLiteral("Tex"));
        QTest::keyClicks(Focused(), QStringLiteral("Q"));
        QCOMPARE(TextOfItem(*m_pItem), QStringLiteral("TexQ"));
    }

    // The text emptied in the box goes; what is typed next is made with the face, size, styles,
    // baseline and character spacing and alignment the bar shows.
    void typingIntoTheEmptiedBoxTakesWhatTheBarShows_data() {
        QTest::addColumn<QString>("face");
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("styled"); // bold, italic and centred
        QTest::addColumn<int>("baseline");
        QTest::addColumn<int>("spacing");
        QTest::newRow("a size") << ""
                                << "60" << false << 0 << 0;
        QTest::newRow("face, size, styles and alignment") << "DejaVu Serif"
                                                          << "48" << true << 0 << 0;
        QTest::newRow("baseline and character spacing") << ""
                                                        << "32" << false << 10 << 20;
    }
    void typingIntoTheEmptiedBoxTakesWhatTheBarShows() {
        QFETCH(QString, face);
        QFETCH(QString, size);
        QFETCH(bool, styled);
        QFETCH(int, baseline);
        QFETCH(int, spacing);
        CEditTextDlgBar* textBar = TextBar();
        CQtRichEdit* box = textBar->GetRichEdit();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (!face.isEmpty())
            TypeInto(textBar->GetFontCombo(), face);
        TypeInto(textBar->GetSizeCombo(), size);
        if (styled)
            for (int id : {CEditTextDlgBar::IDC_BOLD, CEditTextDlgBar::IDC_ITALIC,
                           CEditTextDlgBar::IDC_ALIGN_CENTER})
                QTest::mouseClick(textBar->findChild<CIconCheckButton*>(QString::number(id)),
                                  Qt::LeftButton);
        CQelSliderEdit* baselineField = SliderEditOf(CEditTextDlgBar::IDC_BASELINE);
        CQelSliderEdit* spacingField = SliderEditOf(CEditTextDlgBar::IDC_CHAR_SPACING);
        if (baseline)
            TypeValue(baselineField, QString::number(baseline));
        if (spacing)
            TypeValue(spacingField, QString::number(spacing));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Backspace);
        QVERIFY(Frame()->m_ObjList.IsEmpty());
        QCOMPARE(textBar->GetSizeCombo()->currentText(), size);

        QTest::keyClicks(box, QStringLiteral("xyz"));
        QCOMPARE(Frame()->m_ObjList.GetCount(), 1);
        const CTextContent* text = TextOf(*Frame()->m_ObjList.GetHead());
        QVERIFY(text->m_Runs.GetSize() > 0);
        for (const CTextRun& run : text->m_Runs) {
            QCOMPARE(QString::fromStdString(run.m_strFaceName),
                     face.isEmpty() ? QStringLiteral("Arial") : face);
            QCOMPARE(run.m_nSize, size.toInt() * 20);
            QCOMPARE(run.m_bBold != 0, styled);
            QCOMPARE(run.m_bItalic != 0, styled);
            QCOMPARE(run.m_nOffset, baseline);
            QCOMPARE(run.m_nSpacing, spacing);
        }
        QCOMPARE(baselineField->GetPos(), baseline);
        QCOMPARE(spacingField->GetPos(), spacing);
        QCOMPARE(text->m_nAlignment, styled ? TA_CENTER : TA_LEFT);
        QCOMPARE(box->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                 styled ? Qt::AlignHCenter : Qt::AlignLeft);
    }

private:
    // The widget with the keyboard focus, where a key goes.
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Types into a combo box's text and presses Enter.
    static void TypeInto(QComboBox* combo, const QString& text) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, text);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    CQelSliderEdit* SliderEditOf(int id) const {
        return TextBar()->findChild<CQelSliderEdit*>(QString::number(id));
    }
    // A point of the widget on show that none of its children covers, or (0, 0).
    static QPoint EmptySpotOf(QWidget* widget) {
        const QRect shown = widget->visibleRegion().boundingRect();
        for (int y = shown.top() + 2; y < shown.bottom(); y += 4)
            for (int x = shown.left() + 2; x < shown.right(); x += 4)
                if (!widget->childAt(x, y))
                    return {x, y};
        return {};
    }
    // From the start of the text, Right up to `from`, then Shift+Right up to `to`.
    static void SelectByKeys(int from, int to) {
        QTest::keyClick(Focused(), Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < to; ++i)
            QTest::keyClick(Focused(), Qt::Key_Right,
                            i < from ? Qt::NoModifier : Qt::ShiftModifier);
    }
    // The steps the Undo and Redo table takes back, each made with keys or a click from the
    // caret at the start of "Text".
    struct SChange {
        const char* name;
        std::function<void(TextBarShellTest&)> make;
    };
    static const std::vector<SChange>& Changes() {
        static const std::vector<SChange> changes = {
            {"a letter typed at the end",
             [](TextBarShellTest&) {
                 QTest::keyClick(Focused(), Qt::Key_End, Qt::ControlModifier);
                 QTest::keyClicks(Focused(), QStringLiteral("ab"));
             }},
            {"a letter typed in the middle",
             [](TextBarShellTest&) {
                 SelectByKeys(2, 2);
                 QTest::keyClicks(Focused(), QStringLiteral("Q"));
             }},
            {"a return",
             [](TextBarShellTest&) {
                 SelectByKeys(2, 2);
                 QTest::keyClick(Focused(), Qt::Key_Return);
             }},
            {"a selection deleted",
             [](TextBarShellTest&) {
                 SelectByKeys(1, 3);
                 QTest::keyClick(Focused(), Qt::Key_Delete);
             }},
            {"a selection made bold",
             [](TextBarShellTest& test) {
                 SelectByKeys(0, 2);
                 QTest::mouseClick(test.TextBar()->findChild<CIconCheckButton*>(
                                       QString::number(CEditTextDlgBar::IDC_BOLD)),
                                   Qt::LeftButton);
             }},
        };
        return changes;
    }
    CAnimFrame* Frame() const { return m_Program->Doc()->GetEditViewFrame(); }
    CEditTextDlgBar* TextBar() const {
        return m_Program->Frame()->GetPropertiesBar()->GetTextBar();
    }
    // Makes the item the only selected one, as a click on it does.
    void Select(CObjItem* item) const {
        Frame()->m_SelList.ReleaseAll();
        Frame()->m_SelList.AddTail(item);
        m_Program->Doc()->UpdateAllViews(nullptr, kHintObjects, Frame());
    }

    CFreshProgram m_Program;
    CObjItem* m_pItem = nullptr; // the text object, held by the frame
};

VANTORA_QTEST(TextBarShellTest)
#include "TextBarShellTest.moc"
