// The Text tab as the user drives it: typing, formatting and aligning a text object, each
// keystroke or click one undo step on it; typing without an object making one; what the timer
// shows; the families the font combo lists; sizes typed into the size combo; pasted text.
#include "PropertiesTestSupport.h"

#include "common/QtTestRegistry.h"
#include "model/commands/TextCmds.h"
#include "model/text/TextContent.h"
#include "platform/FontResolver.h"
#include "properties/EditTextDlgBar.h"
#include "properties/FontComboBox.h"
#include "properties/FontSizeComboBox.h"
#include "properties/QtRichEdit.h"
#include "qel/controls/QelSliderEdit.h"
#include "widgets/IconCheckButton.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

namespace {

std::u16string TextOfRuns(const CTextRunArray& runs) {
    std::u16string text;
    for (const CTextRun& run : runs) {
        text += run.GetTextView();
        if (run.m_bLineBreak)
            text += u'\n';
    }
    return text;
}

// A text of Arial 32 point lines, one run with a line end each.
CTextContent* TextOfLines(const QStringList& lines, int32_t alignment = TA_LEFT) {
    auto* content = new CTextContent;
    content->m_Runs.RemoveAll();
    for (const QString& line : lines) {
        CTextRun run;
        run.m_strFaceName = "Arial";
        run.m_nSize = 640;
        run.m_bLineBreak = 1;
        run.SetText(line.toStdU16String());
        content->m_Runs.Add(run);
    }
    content->m_nAlignment = alignment;
    content->RebuildOutline();
    return content;
}

void PutOnClipboard(const QString& text, const QString& html = {}) {
    auto* data = new QMimeData;
    data->setText(text);
    if (!html.isEmpty())
        data->setHtml(html);
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

class TextBarTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pFixture = std::make_unique<CPropertiesFixture>();
        m_pItem = m_pFixture->AddAndSelect(NewShapeItem(new CTextContent)); // "Text"
        Bar()->SetActiveTab(1);
        QWidget* window = Bar()->window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        Edit()->setFocus();
        QVERIFY(Edit()->hasFocus());
    }
    void cleanup() { m_pFixture.reset(); }

    void typingWithoutAnObjectMakesOneAndEachKeystrokeIsOneStep() {
        CAnimFrame* frame = m_pFixture->Frame();
        // Clearing the text removes the object, without a text step.
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_Backspace);
        QCOMPARE(frame->m_ObjList.GetCount(), 0);
        QVERIFY(g_pCurrentObjItem == nullptr);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Delete Object(s)"));
        // Paragraph marks alone are no text.
        QTest::keyClick(Edit(), Qt::Key_Return);
        QCOMPARE(frame->m_ObjList.GetCount(), 0);
        QTest::keyClick(Edit(), Qt::Key_Backspace);
        // A style chosen now is what will be typed, also after a click into the text.
        QTest::mouseClick(Button(CEditTextDlgBar::IDC_BOLD), Qt::LeftButton);
        QTest::mouseClick(Edit()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(Undo().GetUndoCount(), 1);

        QTest::keyClicks(Edit(), QStringLiteral("H"));
        QCOMPARE(frame->m_ObjList.GetCount(), 1);
        CObjItem* typed = frame->m_ObjList.GetHead();
        QCOMPARE(g_pCurrentObjItem, typed);
        QCOMPARE(Undo().GetUndoCount(), 2);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Add Text"));
        QTest::keyClicks(Edit(), QStringLiteral("i"));
        QCOMPARE(Undo().GetUndoCount(), 3);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Text"));
        QVERIFY(TextOfRuns(TextOf(*typed)->m_Runs) == u"Hi\n");
        QCOMPARE(TextOf(*typed)->m_Runs[0].m_bBold, 1);
        QVERIFY(typed->GetObject()->GetBitmap());

        // In a size that wraps each letter onto its own line of the edit, the text is still
        // there: lines are paragraphs.
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        TypeSize(QStringLiteral("1000"));
        QVERIFY(Edit()->document()->firstBlock().layout()->lineCount() >= 2);
        QCOMPARE(frame->m_ObjList.GetCount(), 1);
        QCOMPARE(Undo().GetUndoCount(), 4);
        QCOMPARE(TextOf(*typed)->m_Runs[0].m_nSize, 20000);
    }

    void stylesApplyToTheSelectionAsOneStepOrWaitForTyping() {
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::mouseClick(Button(CEditTextDlgBar::IDC_BOLD), Qt::LeftButton);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Text"));
        QCOMPARE(Runs().GetSize(), 1);
        QCOMPARE(Runs()[0].m_bBold, 1);
        QVERIFY(Button(CEditTextDlgBar::IDC_BOLD)->GetCheck());

        // At the caret the style waits for what is typed.
        QTest::keyClick(Edit(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_End);
        QTest::mouseClick(Button(CEditTextDlgBar::IDC_ITALIC), Qt::LeftButton);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QTest::keyClicks(Edit(), QStringLiteral("x"));
        QCOMPARE(Undo().GetUndoCount(), 2);
        QCOMPARE(Runs().GetSize(), 2);
        QVERIFY(Runs()[1].GetTextView() == u"x");
        QCOMPARE(Runs()[1].m_bItalic, 1);
        QCOMPARE(Runs()[1].m_bBold, 1);
    }

    void alignmentIsOneStepAndWaitsForTheNextObject() {
        CIconCheckButton* left = Button(CEditTextDlgBar::IDC_ALIGN_LEFT);
        CIconCheckButton* centre = Button(CEditTextDlgBar::IDC_ALIGN_CENTER);
        CIconCheckButton* right = Button(CEditTextDlgBar::IDC_ALIGN_RIGHT);
        QVERIFY(left->GetCheck());
        QTest::mouseClick(centre, Qt::LeftButton);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Align Text"));
        QCOMPARE(TextOf(*m_pItem)->m_nAlignment, TA_CENTER);
        QVERIFY(centre->GetCheck() && !left->GetCheck() && !right->GetCheck());
        QCOMPARE(Edit()->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);
        QTest::mouseClick(centre, Qt::LeftButton);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QVERIFY(centre->GetCheck());

        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_Delete);
        QVERIFY(g_pCurrentObjItem == nullptr);
        const int steps = Undo().GetUndoCount();
        QTest::mouseClick(right, Qt::LeftButton);
        QCOMPARE(Undo().GetUndoCount(), steps);
        QVERIFY(right->GetCheck() && !left->GetCheck() && !centre->GetCheck());
        QTest::keyClicks(Edit(), QStringLiteral("R"));
        QVERIFY(g_pCurrentObjItem);
        QCOMPARE(TextOf(*g_pCurrentObjItem)->m_nAlignment, TA_RIGHT);
    }

    void spacingEditsReachTheRuns() {
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        TypeValue(SliderEdit(CEditTextDlgBar::IDC_BASELINE), QStringLiteral("3"));
        QCOMPARE(Undo().GetUndoCount(), 1);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Text"));
        QCOMPARE(Runs()[0].m_nOffset, 3); // 60 twips lower
        TypeValue(SliderEdit(CEditTextDlgBar::IDC_CHAR_SPACING), QStringLiteral("4"));
        QCOMPARE(Undo().GetUndoCount(), 2);
        QCOMPARE(Runs()[0].m_nSpacing, 4);
        TypeValue(SliderEdit(CEditTextDlgBar::IDC_LINE_SPACING), QStringLiteral("5"));
        QCOMPARE(Undo().GetUndoCount(), 3);
        QCOMPARE(m_pFixture->UndoText(), std::string("Undo Modify Line Spacing"));
        QCOMPARE(TextOf(*m_pItem)->m_nLineSpacing, 5);
    }

    void undoKeysReachTheDocumentAndReloadTheBar() {
        // The program's Undo, as the main window has it.
        auto* undo = new QAction(Bar()->window());
        undo->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
        connect(undo, &QAction::triggered, this, [this] { m_pFixture->Doc().OnEditUndo(); });
        Bar()->window()->addAction(undo);

        QTest::keyClick(Edit(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_End);
        QTest::keyClicks(Edit(), QStringLiteral("!"));
        QCOMPARE(Edit()->toPlainText(), QStringLiteral("Text!"));
        QCOMPARE(Undo().GetUndoCount(), 1);
        QTest::keyClick(Edit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Undo().GetUndoCount(), 0);
        QCOMPARE(Undo().GetRedoCount(), 1);
        QVERIFY(TextOfRuns(Runs()) == u"Text\n");
        QCOMPARE(Edit()->toPlainText(), QStringLiteral("Text"));
    }

    void aTextOfSpacesStaysAndShowsNothing() {
        CDibObject* object = m_pItem->GetObject();
        object->m_nShadowStyle = CDibObject::kDropShadow;
        object->UpdateShadow();
        QVERIFY(object->GetBitmap() && object->GetShadowBitmap());
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_Space);
        // Spaces are text: the object stays, in one step, with neither picture nor shadow.
        QCOMPARE(m_pFixture->Frame()->m_ObjList.GetCount(), 1);
        QCOMPARE(g_pCurrentObjItem, m_pItem);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QVERIFY(TextOfRuns(Runs()) == u" \n");
        QVERIFY(!object->GetBitmap() && !object->GetShadowBitmap());

        m_pFixture->Doc().OnEditUndo();
        QVERIFY(TextOfRuns(Runs()) == u"Text\n");
        QVERIFY(object->GetBitmap() && object->GetShadowBitmap());
        QCOMPARE(Edit()->toPlainText(), QStringLiteral("Text"));
        m_pFixture->Doc().OnEditRedo();
        QVERIFY(!object->GetBitmap() && !object->GetShadowBitmap());
        QCOMPARE(Edit()->toPlainText(), QStringLiteral(" "));
        // A letter typed after the space is drawn again.
        QTest::keyClick(Edit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Edit(), QStringLiteral("x"));
        QVERIFY(object->GetBitmap() && object->GetShadowBitmap());
    }

    void theTimerShowsTheSelectionsFormatAndPushesNothing() {
        QCOMPARE(TextBar()->GetTimer()->interval(), CEditTextDlgBar::kTimerPeriod);
        QVERIFY(TextBar()->GetTimer()->isActive());
        CHARFORMAT2 cf;
        cf.dwMask = CFM_OFFSET | CFM_SPACING | CFM_BOLD;
        cf.yOffset = 50; // raised 2.5 points
        cf.sSpacing = 85;
        cf.dwEffects = CFE_BOLD;
        Edit()->SetSel(0, 2);
        Edit()->SetSelectionCharFormat(cf);
        const int steps = Undo().GetUndoCount();
        Edit()->SetSel(0, 1);
        TextBar()->OnTimer();
        QCOMPARE(SliderEdit(CEditTextDlgBar::IDC_BASELINE)->GetPos(), -2);
        QCOMPARE(SliderEdit(CEditTextDlgBar::IDC_CHAR_SPACING)->GetPos(), 4);
        QVERIFY(Button(CEditTextDlgBar::IDC_BOLD)->GetCheck());
        QCOMPARE(TextBar()->GetFontCombo()->currentText(), QStringLiteral("Arial"));
        QCOMPARE(TextBar()->GetSizeCombo()->currentText(), QStringLiteral("32"));

        // Over a mixed selection only what agrees is shown.
        Edit()->SetSel(1, 4);
        TextBar()->OnTimer();
        QCOMPARE(SliderEdit(CEditTextDlgBar::IDC_BASELINE)->GetPos(), -2);
        QVERIFY(Button(CEditTextDlgBar::IDC_BOLD)->GetCheck());
        Edit()->SetSel(2, 4);
        TextBar()->OnTimer();
        QCOMPARE(SliderEdit(CEditTextDlgBar::IDC_BASELINE)->GetPos(), 0);
        QVERIFY(!Button(CEditTextDlgBar::IDC_BOLD)->GetCheck());
        QCOMPARE(Undo().GetUndoCount(), steps);

        // Not while the text is without the focus.
        SliderEdit(CEditTextDlgBar::IDC_BASELINE)->setFocus();
        Edit()->SetSel(0, 1);
        TextBar()->OnTimer();
        QCOMPARE(SliderEdit(CEditTextDlgBar::IDC_BASELINE)->GetPos(), 0);
        QCOMPARE(Undo().GetUndoCount(), steps);
    }

    // On a mixed selection the font box shows no face: a typed name that is no listed font
    // changes nothing, a listed one applies to the whole selection.
    void aTypedFontNameAppliesOnlyWhenListed() {
        CXFontComboBox* font = TextBar()->GetFontCombo();
        Edit()->SetSel(2, 4);
        TypeFont(QStringLiteral("DejaVu Serif"));
        QCOMPARE(Undo().GetUndoCount(), 1);
        QCOMPARE(Runs().GetSize(), 2);
        Edit()->setFocus();
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        TextBar()->OnTimer();
        QCOMPARE(font->currentText(), QString());

        const CTextRunArray before = Runs();
        TypeFont(QStringLiteral("zzz"));
        QCOMPARE(Undo().GetUndoCount(), 1);
        QVERIFY(Runs() == before);
        QCOMPARE(font->currentText(), QString());

        TypeFont(QStringLiteral("dejavu serif"));
        QCOMPARE(Undo().GetUndoCount(), 2);
        QCOMPARE(Runs().GetSize(), 1);
        QCOMPARE(Runs()[0].m_strFaceName, std::string("DejaVu Serif"));
    }

    // The list names each family once, as the renderer finds it: never with the foundry tag
    // Qt gives a family two foundries share, never a name the renderer has no family of.
    // Such a family picked by name is the runs' face, and the box shows that face.
    void theFontListNamesEachFamilyOnceAsTheRendererFindsIt() {
        CXFontComboBox* combo = TextBar()->GetFontCombo();
        const std::vector<std::string> installed = ListInstalledFontFamilies();
        QSet<QString> seen;
        for (int i = 0; i < combo->count(); ++i) {
            const QString name = combo->itemText(i);
            QVERIFY2(!seen.contains(name.toCaseFolded()), qPrintable(name));
            seen.insert(name.toCaseFolded());
            QVERIFY2(std::binary_search(installed.begin(), installed.end(), name.toStdString()),
                     qPrintable(name));
        }
        QVERIFY(seen.contains(QStringLiteral("liberation sans")));

        const bool postScriptFonts =
            std::binary_search(installed.begin(), installed.end(), std::string("Nimbus Roman"));
        if (!postScriptFonts && qEnvironmentVariableIsSet("VANTORA_DEPS_INSTALLED"))
            QFAIL("fonts-urw-base35 is missing although the install script ran");
        if (!postScriptFonts)
            QSKIP("install fonts-urw-base35 (scripts/install-deps.sh)");
        Edit()->setFocus();
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        for (const QString& family : {QStringLiteral("Nimbus Roman"), QStringLiteral("C059"),
                                      QStringLiteral("Nimbus Mono PS"), QStringLiteral("Z003")}) {
            QVERIFY2(combo->findText(family, Qt::MatchExactly) >= 0, qPrintable(family));
            TypeFont(family);
            QCOMPARE(QString::fromStdString(Runs()[0].m_strFaceName), family);
            Edit()->SetSel(0, 1);
            QVERIFY(QFontInfo(Edit()->currentCharFormat().font()).family().startsWith(family));
            Edit()->SetSel(0, -1);
        }
    }

    // A value typed on a mixed selection applies to all of it, the value the field shows too;
    // on a selection that has it already it makes no step.
    void typedSpacingAppliesToAMixedSelection_data() {
        QTest::addColumn<int>("id");
        QTest::newRow("baseline") << int(CEditTextDlgBar::IDC_BASELINE);
        QTest::newRow("character spacing") << int(CEditTextDlgBar::IDC_CHAR_SPACING);
    }
    void typedSpacingAppliesToAMixedSelection() {
        QFETCH(int, id);
        auto value = [id](const CTextRun& run) {
            return id == CEditTextDlgBar::IDC_BASELINE ? run.m_nOffset : run.m_nSpacing;
        };
        Edit()->SetSel(0, 2);
        TypeValue(SliderEdit(id), QStringLiteral("10"));
        QCOMPARE(Undo().GetUndoCount(), 1);
        QCOMPARE(value(Runs()[0]), 10);
        QCOMPARE(value(Runs()[1]), 0);
        Edit()->setFocus();
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        TextBar()->OnTimer();
        QCOMPARE(SliderEdit(id)->GetPos(), 10);

        TypeValue(SliderEdit(id), QStringLiteral("10"));
        QCOMPARE(Undo().GetUndoCount(), 2);
        QCOMPARE(Runs().GetSize(), 1);
        QCOMPARE(value(Runs()[0]), 10);
        TypeValue(SliderEdit(id), QStringLiteral("10"));
        QCOMPARE(Undo().GetUndoCount(), 2);
        // Another value on a mixed selection is one step too.
        Edit()->SetSel(0, 2);
        TypeValue(SliderEdit(id), QStringLiteral("4"));
        Edit()->SetSel(0, 4);
        TypeValue(SliderEdit(id), QStringLiteral("7"));
        QCOMPARE(Undo().GetUndoCount(), 4);
        QCOMPARE(Runs().GetSize(), 1);
        QCOMPARE(value(Runs()[0]), 7);
        // Leaving the field applies nothing either.
        Edit()->SetSel(0, 2);
        TypeValue(SliderEdit(id), QStringLiteral("4"));
        QCOMPARE(Undo().GetUndoCount(), 5);
        Edit()->SetSel(0, 4);
        SliderEdit(id)->setFocus();
        Edit()->setFocus();
        QCOMPARE(Undo().GetUndoCount(), 5);
        QCOMPARE(value(Runs()[1]), 7);
    }

    void typedSizesApplyWithinTheirRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("twips"); // applied, or 0: the shown size comes back
        QTest::addColumn<QString>("shown");
        QTest::newRow("listed") << "12" << 240 << "12";
        QTest::newRow("half point") << "10.5" << 210 << "10.5";
        QTest::newRow("past the largest") << "5000" << 32760 << "1638";
        QTest::newRow("below a point") << "0.5" << 0 << "32";
        QTest::newRow("negative") << "-3" << 0 << "32";
        QTest::newRow("not a number") << "nan" << 0 << "32";
        QTest::newRow("exponent") << "1e400" << 0 << "32";
        QTest::newRow("nothing") << "" << 0 << "32";
    }
    void typedSizesApplyWithinTheirRange() {
        QFETCH(QString, typed);
        QFETCH(int, twips);
        QFETCH(QString, shown);
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        TypeSize(typed);
        QCOMPARE(TextBar()->GetSizeCombo()->currentText(), shown);
        QCOMPARE(Undo().GetUndoCount(), twips ? 1 : 0);
        QCOMPARE(Runs()[0].m_nSize, twips ? twips : 640);
    }

    void pastedTextIsPlainAndTextPastTheLimitsIsRefused() {
        PutOnClipboard(QStringLiteral("Big"), QStringLiteral("<b>Big</b>"));
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Undo().GetUndoCount(), 1);
        QVERIFY(TextOfRuns(Runs()) == u"Big\n");
        QCOMPARE(Runs()[0].m_bBold, 0);

        // Wider than a picture may be: refused, the object's text comes back.
        PutOnClipboard(QString(3000, u'W'));
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_pFixture->Messages().size(), size_t(1));
        QCOMPARE(Undo().GetUndoCount(), 1);
        QVERIFY(TextOfRuns(Runs()) == u"Big\n");
        QCOMPARE(Edit()->toPlainText(), QStringLiteral("Big"));

        // Without an object: no object past the limits (the text stays to be shortened), and a
        // text too large to lay out is dropped before an object is made of it.
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_Delete);
        QVERIFY(g_pCurrentObjItem == nullptr);
        const int steps = Undo().GetUndoCount();
        QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_pFixture->Messages().size(), size_t(2));
        QCOMPARE(m_pFixture->Frame()->m_ObjList.GetCount(), 0);
        QCOMPARE(Undo().GetUndoCount(), steps);
        QTest::keyClick(Edit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(Edit(), Qt::Key_Delete);
        TypeSize(QStringLiteral("1638"));
        PutOnClipboard(QString(1200, u'x'));
        Edit()->setFocus();
        QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_pFixture->Messages().size(), size_t(3));
        QCOMPARE(m_pFixture->Frame()->m_ObjList.GetCount(), 0);
        QCOMPARE(Undo().GetUndoCount(), steps);
        QVERIFY(Edit()->HoldsOnlyBreaks());
    }

    void selectingATextAgainShowsExactlyItsParagraphs_data() {
        QTest::addColumn<QStringList>("lines"); // one run with a line break each
        QTest::addColumn<QString>("typed");     // the runs after "X" is typed at the end
        QTest::newRow("one line") << QStringList{"Hi"} << "HiX\n";
        QTest::newRow("two lines") << QStringList{"Hi", "there"} << "Hi\nthereX\n";
        QTest::newRow("an empty last paragraph") << QStringList{"Hi", ""} << "Hi\nX\n";
    }
    void selectingATextAgainShowsExactlyItsParagraphs() {
        QFETCH(QStringList, lines);
        QFETCH(QString, typed);
        CTextContent* content = TextOfLines(lines);
        CObjItem* item = m_pFixture->AddAndSelect(NewShapeItem(content));
        const std::u16string before = TextOfRuns(content->m_Runs);
        // Away and back, twice: loading is no edit and adds nothing.
        for (int i = 0; i < 2; ++i) {
            m_pFixture->Select(nullptr);
            m_pFixture->Select(item);
            QCOMPARE(Edit()->toPlainText(), lines.join(u'\n'));
        }
        QCOMPARE(Undo().GetUndoCount(), 0);
        QVERIFY(!m_pFixture->Doc().IsModified());
        QVERIFY(TextOfRuns(content->m_Runs) == before);

        Edit()->setFocus();
        QTest::keyClick(Edit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(Edit(), QStringLiteral("X"));
        QCOMPARE(QString::fromStdU16String(TextOfRuns(content->m_Runs)), typed);
        QCOMPARE(Undo().GetUndoCount(), 1);
    }

    // Every Return, with Shift too, makes a line in the box and in the object, one step each,
    // and the new line takes its paragraph's alignment.
    void eachReturnMakesALine_data() {
        QTest::addColumn<QStringList>("lines"); // the text before, a run with a line end each
        QTest::addColumn<int>("at");            // where the caret stands; -1: the end
        QTest::addColumn<bool>("centred");
        QTest::addColumn<bool>("shift"); // Shift+Return, a line break inside the paragraph to
                                         // the editor
        QTest::addColumn<QString>("afterFirst"); // the runs' text after the first Return
        QTest::addColumn<QString>("afterSecond");
        const QStringList text{"Text"};
        QTest::newRow("end of one line") << text << -1 << false << false << "Text\n\n"
                                         << "Text\n\n\n";
        QTest::newRow("end of two lines")
            << QStringList{"Hi", "there"} << -1 << false << false << "Hi\nthere\n\n"
            << "Hi\nthere\n\n\n";
        QTest::newRow("middle of one line") << text << 2 << false << false << "Te\nxt\n"
                                            << "Te\n\nxt\n";
        QTest::newRow("end of a centred line") << text << -1 << true << false << "Text\n\n"
                                               << "Text\n\n\n";
        QTest::newRow("shift, middle of one line") << text << 2 << false << true << "Te\nxt\n"
                                                   << "Te\n\nxt\n";
    }
    void eachReturnMakesALine() {
        QFETCH(QStringList, lines);
        QFETCH(int, at);
        QFETCH(bool, centred);
        QFETCH(bool, shift);
        QFETCH(QString, afterFirst);
        QFETCH(QString, afterSecond);
        m_pItem = m_pFixture->AddAndSelect(
            NewShapeItem(TextOfLines(lines, centred ? TA_CENTER : TA_LEFT)));
        Edit()->setFocus();
        if (at < 0) {
            QTest::keyClick(Edit(), Qt::Key_End, Qt::ControlModifier);
        } else {
            QTest::keyClick(Edit(), Qt::Key_Home, Qt::ControlModifier);
            for (int i = 0; i < at; ++i)
                QTest::keyClick(Edit(), Qt::Key_Right);
        }
        const Qt::Alignment alignment = centred ? Qt::AlignHCenter : Qt::AlignLeft;
        for (const QString& expected : {afterFirst, afterSecond}) {
            const CTextRunArray before = Runs();
            const int steps = Undo().GetUndoCount();
            QTest::keyClick(Edit(), Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
            QCOMPARE(QString::fromStdU16String(TextOfRuns(Runs())), expected);
            QCOMPARE(Undo().GetUndoCount(), steps + 1);
            QVERIFY(!(Runs() == before));
            // The box shows the object's lines, each aligned as the text is.
            QString shown;
            for (QTextBlock block = Edit()->document()->begin(); block.isValid();
                 block = block.next()) {
                shown += block.text() + QLatin1Char('\n');
                QCOMPARE(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, alignment);
            }
            QCOMPARE(shown, expected);
        }
        // A letter typed next lands on the line the caret went to.
        QTest::keyClicks(Edit(), QStringLiteral("x"));
        QString typed = afterSecond;
        typed.insert(at < 0 ? typed.size() - 1 : at + 2, u'x');
        QCOMPARE(QString::fromStdU16String(TextOfRuns(Runs())), typed);
    }

    // Letters moved off their line by a baseline offset stay whole in the box, on screen, and
    // clear of the next and the previous line: their paragraph grows to hold them.
    void movedLettersStayWholeInTheBox_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("from"); // the moved letters
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("baseline");
        QTest::newRow("part of a line lowered") << QStringList{"Text", "Te"} << 2 << 4 << "30";
        QTest::newRow("part of a line raised") << QStringList{"Te", "Text"} << 5 << 7 << "-30";
        QTest::newRow("a whole line lowered") << QStringList{"Text"} << 0 << 4 << "30";
        QTest::newRow("a whole line raised") << QStringList{"Text"} << 0 << 4 << "-30";
        QTest::newRow("a little") << QStringList{"Text", "Te"} << 2 << 4 << "10";
    }
    void movedLettersStayWholeInTheBox() {
        QFETCH(QStringList, lines);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, baseline);
        m_pItem = m_pFixture->AddAndSelect(NewShapeItem(TextOfLines(lines)));
        Edit()->setFocus();
        Edit()->SetSel(0, 0);
        const QImage before = Edit()->viewport()->grab().toImage();
        const int ink = InkIn(before, before.rect());
        QVERIFY(ink > 0);
        QTextCursor letters(Edit()->document());
        letters.setPosition(from);
        const int left = Edit()->cursorRect(letters).left() + 1;
        letters.setPosition(to);
        const int right = Edit()->cursorRect(letters).left();
        QVERIFY(right > left);

        Edit()->SetSel(from, to);
        TypeValue(SliderEdit(CEditTextDlgBar::IDC_BASELINE), baseline);
        QVERIFY(std::any_of(Runs().begin(), Runs().end(),
                            [](const CTextRun& run) { return run.m_nOffset != 0; }));
        const QTextBlock block = Edit()->document()->findBlock(from);
        const QRect columns(left, 0, right - left, Edit()->viewport()->height());
        // Still selected, the letters show off their line as they will once let go.
        QTest::qWait(100);
        const int offTheLineSelected = InkOffTheLine(OnScreen(), columns, block);
        // Whole: as many dark pixels as before the move, all of them on screen.
        const int moved = InkShown();
        QVERIFY2(
            std::abs(moved - ink) < ink / 20,
            qPrintable(QStringLiteral("%1 dark pixels, %2 before the move").arg(moved).arg(ink)));
        const QImage after = Edit()->viewport()->grab().toImage();
        const int offTheLine = InkOffTheLine(after, columns, block);
        QVERIFY(offTheLine > 0);
        QVERIFY2(std::abs(offTheLineSelected - offTheLine) < offTheLine / 20,
                 qPrintable(QStringLiteral("%1 dark pixels off the line when selected, %2 else")
                                .arg(offTheLineSelected)
                                .arg(offTheLine)));
        // Between the neighbouring lines, within the text's height.
        const QAbstractTextDocumentLayout* layout = Edit()->document()->documentLayout();
        const int scrolled = Edit()->verticalScrollBar()->value();
        const int top = block.previous().isValid()
                            ? int(layout->blockBoundingRect(block.previous()).bottom())
                            : 0;
        const int bottom = block.next().isValid()
                               ? int(layout->blockBoundingRect(block.next()).top())
                               : int(Edit()->document()->size().height());
        const int inRoom =
            InkIn(after, columns & QRect(0, top - scrolled, after.width(), bottom - top));
        QVERIFY2(inRoom > 0 && inRoom == InkIn(after, columns),
                 qPrintable(QStringLiteral("%1 of %2 dark pixels of the moved letters between "
                                           "%3 and %4")
                                .arg(inRoom)
                                .arg(InkIn(after, columns))
                                .arg(top)
                                .arg(bottom)));

        // A letter typed after them is moved as they are, and shown whole too.
        Edit()->SetSel(to, to);
        QTest::keyClicks(Edit(), QStringLiteral("x"));
        QCOMPARE(Edit()->document()->characterCount(), lines.join(u'\n').size() + 2);
        QVERIFY(InkShown() > moved);
        // Taken away, it leaves nothing on screen.
        Edit()->SetSel(to + 1, to + 1);
        QTest::keyClick(Edit(), Qt::Key_Backspace);
        QCOMPARE(InkShown(), moved);
    }

    void anObjectWithoutTextShowsNone() {
        auto* blank = new CTextContent;
        blank->m_Runs.RemoveAll();
        blank->RebuildOutline();
        m_pFixture->AddAndSelect(NewShapeItem(blank));
        QCOMPARE(Edit()->toPlainText(), QString());
    }

private:
    // The box's viewport as the screen shows it, repaints and all.
    QImage OnScreen() const {
        QWidget* viewport = Edit()->viewport();
        QWidget* window = viewport->window();
        const QPoint at = viewport->mapTo(window, QPoint());
        return window->screen()
            ->grabWindow(window->winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage();
    }
    // With the caret at the start, after the repaints that follow a change: the dark pixels of
    // the box drawn afresh, which the screen shows all of.
    int InkShown() const {
        Edit()->SetSel(0, 0);
        QTest::qWait(100);
        const QImage drawn = Edit()->viewport()->grab().toImage();
        const QImage shown = OnScreen();
        const int ink = InkIn(drawn, drawn.rect());
        const int onScreen = InkIn(shown, shown.rect());
        if (std::abs(onScreen - ink) >= ink / 20)
            qWarning("%d dark pixels drawn, %d on screen", ink, onScreen);
        return std::abs(onScreen - ink) < ink / 20 ? ink : -1;
    }
    // The dark pixels in the columns above and below the rows of the paragraph's lines.
    int InkOffTheLine(const QImage& image, const QRect& columns, const QTextBlock& block) const {
        const QRectF lines =
            Edit()->document()->documentLayout()->blockBoundingRect(block).translated(
                0, -Edit()->verticalScrollBar()->value());
        return InkIn(image, columns & QRect(0, 0, image.width(), int(lines.top()))) +
               InkIn(image,
                     columns & QRect(0, int(lines.bottom()) + 1, image.width(), image.height()));
    }
    // The dark pixels in the rectangle, right of the caret at the start.
    static int InkIn(const QImage& image, const QRect& area) {
        int ink = 0;
        const QRect within = area & QRect(8, 0, image.width() - 8, image.height());
        for (int y = within.top(); y <= within.bottom(); ++y)
            for (int x = within.left(); x <= within.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ++ink;
        return ink;
    }
    CEditTextDlgBar* TextBar() const { return m_pFixture->Bar()->GetTextBar(); }
    CEditPropertiesBar* Bar() const { return m_pFixture->Bar(); }
    CQtRichEdit* Edit() const { return TextBar()->GetRichEdit(); }
    CUndoManager& Undo() const { return m_pFixture->Doc().m_UndoManager; }
    const CTextRunArray& Runs() const { return TextOf(*m_pItem)->m_Runs; }
    CIconCheckButton* Button(int id) const {
        return TextBar()->findChild<CIconCheckButton*>(QString::number(id));
    }
    CQelSliderEdit* SliderEdit(int id) const {
        return TextBar()->findChild<CQelSliderEdit*>(QString::number(id));
    }
    // Types a name into the font combo and presses Enter.
    void TypeFont(const QString& text) const {
        CXFontComboBox* combo = TextBar()->GetFontCombo();
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, text);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    // Types a size into the size combo and presses Enter.
    void TypeSize(const QString& text) const {
        CXFontSizeComboBox* combo = TextBar()->GetSizeCombo();
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, text);
        QTest::keyClick(combo, Qt::Key_Return);
    }

    std::unique_ptr<CPropertiesFixture> m_pFixture;
    CObjItem* m_pItem = nullptr;
};

VANTORA_QTEST(TextBarTest)
#include "TextBarTest.moc"
