// The text bar's rich edit under the model's run transfer: runs written into it come back the
// same, with every format field kept exactly, and its selection, lines and formats behave as the
// transfer expects.
#include "properties/QtRichEdit.h"
#include "common/QtTestRegistry.h"
#include "model/text/TextRunArray.h"

#include <QTest>

#include <cstring>
#include <string>

namespace {

// The defaults make a plain run that ends its line, so a row names only the leading fields it
// needs. Values are matched by position: {u"down", false, "Arial", 640, 0, 0, 0, 3, 4} has offset
// 3 and spacing 4, and reordering the fields would change the rows without an error.
struct SRun {
    std::u16string text;
    bool lineBreak = true;
    std::string face = "Arial";
    int32_t size = 640;
    int32_t bold = 0, italic = 0, outline = 0, offset = 0, spacing = 0;
};

// The character set is not among SRun's fields, so each run keeps the one CTextRun starts with.
CTextRunArray Runs(const std::vector<SRun>& runs) {
    CTextRunArray array;
    for (const SRun& r : runs) {
        CTextRun run;
        run.SetText(r.text);
        run.m_bLineBreak = r.lineBreak ? 1 : 0;
        run.m_strFaceName = r.face;
        run.m_nSize = r.size;
        run.m_bBold = r.bold;
        run.m_bItalic = r.italic;
        run.m_bOutline = r.outline;
        run.m_nOffset = r.offset;
        run.m_nSpacing = r.spacing;
        array.Add(run);
    }
    return array;
}

// The runs as text: each run's text, fields and line break.
QString Describe(const CTextRunArray& runs) {
    // A single string lets a failed comparison print both run lists. The character set is
    // included, so a transfer that changed it would show. Each arg call fills the lowest marker
    // left, so row texts should not contain a percent sign followed by a digit.
    QStringList parts;
    for (const CTextRun& run : runs)
        parts << QStringLiteral("%1|%2 %3 b%4 i%5 o%6 off%7 sp%8 cs%9%10")
                     .arg(QString::fromStdU16String(std::u16string(run.GetTextView())))
                     .arg(QString::fromStdString(run.m_strFaceName))
                     .arg(run.m_nSize)
                     .arg(run.m_bBold)
                     .arg(run.m_bItalic)
                     .arg(run.m_bOutline)
                     .arg(run.m_nOffset)
                     .arg(run.m_nSpacing)
                     .arg(run.m_nCharSet)
                     .arg(run.m_bLineBreak ? QStringLiteral(" /") : QString());
    return parts.join(QStringLiteral(", "));
}

} // namespace

// QtTest can carry this type in a data column only once it is declared as a metatype, and the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<SRun>)

class QtRichEditTest : public QObject {
    Q_OBJECT
private slots:
    void runsComeBackAsWritten_data() {
        QTest::addColumn<std::vector<SRun>>("runs");
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << std::vector<SRun>{{u"Sale"}} << QStringLiteral("Sale");
        // Three runs share one line, so only their formats keep them apart: the second is bold in
        // another face and size, the third italic and outlined.
        QTest::newRow("styles and faces")
            << std::vector<SRun>{{u"a", false},
                                 {u"b", false, "DejaVu Serif", 210, 1},
                                 {u"c", true, "Arial", 640, 0, 1, 1}}
            << QStringLiteral("abc");
        // Covers a negative and a positive offset, spacing with and without an offset, and a very
        // large size.
        QTest::newRow("offsets and spacing")
            << std::vector<SRun>{{u"up", false, "Arial", 640, 0, 0, 0, -2},
                                 {u"down", false, "Arial", 640, 0, 0, 0, 3, 4},
                                 {u"wide", true, "Arial", 32760, 0, 0, 0, 0, 100}}
            << QStringLiteral("updownwide");
        // The middle run has no characters, so its paragraph alone must bring it back: "a" and its
        // mark, the empty line's mark, then "b".
        QTest::newRow("an empty line between two")
            << std::vector<SRun>{{u"a"}, {u""}, {u"b"}} << QStringLiteral("a\r\rb");
        // Here the empty run is the last and gets no mark of its own; the one after "a" is all
        // that shows it.
        QTest::newRow("an empty last paragraph")
            << std::vector<SRun>{{u"a"}, {u""}} << QStringLiteral("a\r");
    }
    void runsComeBackAsWritten() {
        QFETCH(std::vector<SRun>, runs);
        QFETCH(QString, text);
        CQtRichEdit edit;
        const CTextRunArray written = Runs(runs);
        written.ToRichEdit(edit);
        // A paragraph mark after every run that ends a line but the last.
        QCOMPARE(QString::fromStdU16String(edit.GetTextEx()), text);
        // A separate array, so nothing in it can come from the runs that were written.
        CTextRunArray read;
        read.FromRichEdit(edit);
        QCOMPARE(Describe(read), Describe(written));
        // Starting at -1 shows that GetSel really fills both values. Writing and reading must
        // leave the caret at the start of the text.
        LONG start = -1, end = -1;
        edit.GetSel(start, end);
        QCOMPARE(start, 0);
        QCOMPARE(end, 0);
    }

    void linesAreParagraphsAndTheSelectionSurvivesAHiddenWalk() {
        CQtRichEdit edit;
        edit.resize(60, 200); // narrow: the long line wraps on screen, still one line
        edit.SetTextEx(u"a long first line\nb\n");
        QCOMPARE(edit.GetLineCount(), 3);
        QCOMPARE(edit.LineIndex(1), 18);
        QCOMPARE(edit.LineLength(19), 1);
        QCOMPARE(edit.LineLength(20), 0);
        QVERIFY(!edit.HoldsOnlyBreaks());
        edit.SetTextEx(u"\n\n");
        QVERIFY(edit.HoldsOnlyBreaks());

        edit.SetTextEx(u"abcd");
        QTextCursor backwards = edit.textCursor();
        backwards.setPosition(3);
        // Selects "bc" from right to left. A start and end pair would be 1 and 3 either way, so
        // the checks below read the cursor's anchor and position to see that the direction also
        // survives.
        backwards.setPosition(1, QTextCursor::KeepAnchor);
        edit.setTextCursor(backwards);
        CTextRunArray runs;
        runs.FromRichEdit(edit);
        QCOMPARE(edit.textCursor().anchor(), 3);
        QCOMPARE(edit.textCursor().position(), 1);
    }

    void aSelectionFormatIsTheSameOnlyWhereEveryPartAgrees() {
        CQtRichEdit edit;
        // Four characters in two runs that differ only in bold.
        Runs({{u"ab", false}, {u"cd", true, "Arial", 640, 1}}).ToRichEdit(edit);
        CHARFORMAT2 cf;
        edit.SetSel(0, 4);
        edit.GetSelectionCharFormat(cf);
        // A mask bit is set only where the whole selection agrees. Bold differs between "ab" and
        // "cd" and drops out, while face and size are common to both.
        QVERIFY(!(cf.dwMask & CFM_BOLD));
        QVERIFY(cf.dwMask & CFM_FACE);
        QVERIFY(cf.dwMask & CFM_SIZE);
        edit.SetSel(2, 4);
        edit.GetSelectionCharFormat(cf);
        // The mask is checked before the effect, because the bold flag means something only when
        // its mask bit is set.
        QVERIFY(cf.dwMask & CFM_BOLD);
        QVERIFY(cf.dwEffects & CFE_BOLD);

        // A format on the selection is one change of the text.
        int changes = 0;
        // Connected after the runs are written, so their changes are not counted.
        connect(&edit, &QTextEdit::textChanged, this, [&] { ++changes; });
        CHARFORMAT2 size;
        // Two fields applied over two runs must still give one textChanged, not one per field or
        // per run.
        size.dwMask = CFM_SIZE | CFM_OFFSET;
        size.yHeight = 400;
        size.yOffset = 50;
        edit.SetSel(0, 4);
        edit.SetSelectionCharFormat(size);
        QCOMPARE(changes, 1);
        edit.GetSelectionCharFormat(cf);
        QCOMPARE(cf.yHeight, LONG(400));
        QCOMPARE(cf.yOffset, LONG(50));
        // Bold was not in the mask that was set, so "cd" stays bold, "ab" stays plain, and the
        // selection still disagrees on it.
        QVERIFY(!(cf.dwMask & CFM_BOLD));
    }
};

VANTORA_QTEST(QtRichEditTest)
#include "QtRichEditTest.moc"
