// The size combo's texts: sizes parsed from what the user types and shown in points, and the
// list item nearest a size.
#include "common/QtTestRegistry.h"
#include "properties/FontSizeComboBox.h"

#include <QTest>

// Checks how CXFontSizeComboBox turns typed text into twips, turns twips back into text, and finds
// list items. A point is 20 twips throughout. The parsing test runs once for each row of its data
// function and needs no combo; the last test first formats sizes, then fills one combo step by
// step, so its checks depend on their order.
class FontSizeComboTest : public QObject {
    Q_OBJECT
private slots:
    void parseSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("twips");
        QTest::newRow("blanks around") << " \t12 " << 240;
        QTest::newRow("half point") << "10.5" << 210;
        QTest::newRow("fraction truncated") << "12.05" << 241;
        QTest::newRow("no digit before the point") << ".5" << 10;
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("blanks only") << "  " << -1;
        QTest::newRow("unit after it") << "12pt" << -2;
        // A negative number is still a number and is held at 0, while a sign without digits is no
        // number and gives -2.
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("sign alone") << "-" << -2;
        QTest::newRow("not a number") << "nan" << -2;
        QTest::newRow("infinity") << "inf" << -2;
        QTest::newRow("exponent") << "1e400" << -2;
        QTest::newRow("hexadecimal") << "0x10" << -2;
        QTest::newRow("past the largest") << "5000" << 32760;
        QTest::newRow("far past it") << "99999999999999999999999" << 32760;
        // 1638 * 20 = 32760, the same value that larger sizes are held at.
        QTest::newRow("the largest") << "1638" << 32760;
    }
    void parseSize() {
        QFETCH(QString, text);
        QFETCH(int, twips);
        QCOMPARE(CXFontSizeComboBox::ParseSize(text), LONG(twips));
    }

    void sizesShowInHalfPointsAndFindTheNearestItem() {
        // Sizes go to the nearest half point: 204 twips are 10.2 points and show "10", 215 are
        // 10.75, halfway, and go up to "11".
        const struct {
            LONG twips;
            const char* shown;
        } formats[] = {{640, "32"}, {210, "10.5"}, {215, "11"}, {204, "10"}, {-1, ""}};
        for (const auto& f : formats)
            QCOMPARE(CXFontSizeComboBox::FormatSize(f.twips), QString::fromLatin1(f.shown));

        CXFontSizeComboBox combo(nullptr, 1269);
        QCOMPARE(combo.FindSizeIndex(640), -1);
        combo.FillSizes(QString());
        QCOMPARE(combo.count(), 0);
        combo.FillSizes(QStringLiteral("Arial"));
        QCOMPARE(combo.count(), 121);
        QCOMPARE(combo.FindSizeIndex(640), 24); // "32"
        QCOMPARE(combo.FindSizeIndex(215), 3);  // "11": 220 is nearer than 200
        QCOMPARE(combo.FindSizeIndex(0), 0);
        QCOMPARE(combo.FindSizeIndex(100000), 120);
        // 210 lies between the items 200 and 220, and is kept as set instead of moving to either.
        combo.SetSize(210);
        QCOMPARE(combo.GetSize(), LONG(210));
    }
};

VANTORA_QTEST(FontSizeComboTest)
#include "FontSizeComboTest.moc"
