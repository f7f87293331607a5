// The help and support pages and the drawing helpers.
#include "ShellTestSupport.h"

#include "common/QtTestRegistry.h"
#include "common/UrlCatcher.h"
#include "shell/HelpCommands.h"
#include "widgets/CommandIds.h"
#include "widgets/FrameDrawing.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Checks the drawing helpers pixel by pixel and the help commands by what they hand to the
// desktop. Painted runs a drawing callback on an all-black image, so a pixel that the helper
// leaves alone still reads black. The commands are watched in two ways: a CUrlCatcher records the
// address that would be opened, and without one the tests look at the message that appears when
// nothing opens. The second way needs the offscreen platform, because another one would start a
// real browser.
QImage Painted(const QSize& size, const std::function<void(QPainter&)>& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    paint(painter);
    return image;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    void tintsCapEachChannel() {
        // The expected values fit fixed steps of 82 for red and blue and 85 for green. For 0xC0
        // (192) the light sums 274 and 277 cap at 255, while the dark ones give 110 (0x6E) and 107
        // (0x6B).
        QCOMPARE(LightTint(0xC0C0C0), COLORREF(0xFFFFFF));
        QCOMPARE(DarkTint(0xC0C0C0), COLORREF(0x6E6B6E));
        QCOMPARE(LightTint(RGB(10, 20, 30)), COLORREF(RGB(92, 105, 112)));
        // Red would be 10 - 82 and must stop at 0 instead of wrapping; green is 200 - 85 = 115 and
        // blue 90 - 82 = 8.
        QCOMPARE(DarkTint(RGB(10, 200, 90)), COLORREF(RGB(0, 115, 8)));
    }

    void raisedAndSunkenFramesAreTwoPixelsWide() {
        const COLORREF base = RGB(100, 100, 100);
        const QColor light = ColorFromColorRef(LightTint(base));
        const QColor dark = ColorFromColorRef(DarkTint(base));
        const QImage raised = Painted(
            QSize(10, 8), [&](QPainter& p) { DrawRaisedFrame(p, QRect(0, 0, 10, 8), base); });
        // The pixel pairs (0, 0), (1, 1) and (9, 7), (8, 6) lie on the outer and inner line of the
        // frame at opposite corners, so together they prove both its width and its lighting.
        QCOMPARE(raised.pixelColor(0, 0), light);
        QCOMPARE(raised.pixelColor(1, 1), light);
        QCOMPARE(raised.pixelColor(9, 7), dark);
        QCOMPARE(raised.pixelColor(8, 6), dark);
        QCOMPARE(raised.pixelColor(9, 0), dark); // the right edge runs the full height
        // This is the first pixel inside the two-pixel edge. It keeps the black of the empty
        // image, so the frame must not fill its interior.
        QCOMPARE(raised.pixelColor(2, 2), QColor(Qt::black));
        // A sunken frame is the raised one with the two tints exchanged, so the inner line at the
        // top left is now dark.
        const QImage sunken = Painted(
            QSize(10, 8), [&](QPainter& p) { DrawSunkenFrame(p, QRect(0, 0, 10, 8), base); });
        QCOMPARE(sunken.pixelColor(1, 1), dark);
        QCOMPARE(sunken.pixelColor(8, 6), light);
    }

    // 20 x 20 from (1, 1): 3 rows and 3 columns of cells, the last ones 4 pixels.
    void checkerboardCellsAlternateAndClip() {
        const COLORREF first = RGB(255, 255, 255), second = RGB(204, 204, 204);
        // The image is one pixel larger than the board on each side, so paint that spills over the
        // rectangle shows up in the black margin.
        const QImage image = Painted(QSize(22, 22), [&](QPainter& p) {
            FillCheckerboard(p, QRect(1, 1, 20, 20), first, second);
        });
        const QColor a = ColorFromColorRef(first), b = ColorFromColorRef(second);
        // Cells are 8 pixels wide and counted from the rectangle's corner, not from the image's:
        // columns cover x 1-8, 9-16 and 17-20. A cell has the first colour when row plus column is
        // even, so (17, 9), in column 2 and row 1, has the second.
        const struct {
            int x, y;
            QColor colour;
        } pixels[] = {{1, 1, a},   {8, 8, a},         {9, 1, b},           {1, 9, b},
                      {9, 9, a},   {17, 1, a},        {20, 20, a},         {17, 9, b},
                      {20, 12, b}, {0, 0, Qt::black}, {21, 21, Qt::black}, {21, 5, Qt::black}};
        for (const auto& p : pixels)
            QVERIFY2(image.pixelColor(p.x, p.y) == p.colour,
                     qPrintable(QStringLiteral("%1, %2").arg(p.x).arg(p.y)));
    }

    // Every refused host must give the whole fallback address. No part of a bad host may be kept,
    // since the text goes into a URL that the desktop opens.
    void supportPageHostMustBeAPlainName_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        const QString fallback = QStringLiteral("https://www.morlenta.com/vntsupport.htm");
        QTest::newRow("unset") << "" << fallback;
        QTest::newRow("plain") << "support.example.org"
                               << "https://support.example.org/vntsupport.htm";
        // Digits and hyphens are allowed inside a label, and a label may be a single character.
        QTest::newRow("digits and hyphens") << "a-1.b2"
                                            << "https://a-1.b2/vntsupport.htm";
        QTest::newRow("port") << "example.org:8080" << fallback;
        QTest::newRow("user") << "me@example.org" << fallback;
        QTest::newRow("path") << "example.org/evil" << fallback;
        QTest::newRow("scheme") << "http://example.org" << fallback;
        QTest::newRow("space and quote") << "a b\"c" << fallback;
        QTest::newRow("command") << "x.org & rm -rf ~" << fallback;
        QTest::newRow("empty label") << "example..org" << fallback;
        QTest::newRow("hyphen at a label's edge") << "-example.org" << fallback;
        // A DNS label holds at most 63 characters, so 64 is the shortest length that must be
        // refused.
        QTest::newRow("label of 64") << QString(64, 'a') + ".org" << fallback;
    }
    void supportPageHostMustBeAPlainName() {
        QFETCH(QString, host);
        QTEST(QString::fromStdString(SupportPageUrl(host.toStdString())), "url");
    }

    void theSupportPageOpensInTheBrowser() {
        CTempSettings settings;
        CTempSettings::Open()->setValue("Default/SupportHost", "help.example.net");
        CShellSession session;
        {
            // The catcher lives only in this block, so the second trigger further down runs
            // without a handler.
            CUrlCatcher urls;
            session.Router().Action(ID_BUGS_REPORT)->trigger();
            QCOMPARE(urls.m_Urls, QList<QUrl>{QUrl("https://help.example.net/vntsupport.htm")});
        }
        // Without a handler the offscreen platform opens nothing; another platform would start
        // a real browser.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            return;
        // With nothing opened, the command must show exactly one box whose text holds the address,
        // so the user can still reach the page by hand.
        CMessageBoxAnswerer boxes;
        session.Router().Action(ID_BUGS_REPORT)->trigger();
        QCOMPARE(boxes.m_Texts.size(), 1);
        QVERIFY(boxes.m_Texts[0].contains("https://help.example.net/vntsupport.htm"));
    }

    void helpTopicsOpensThePageBesideTheProgram() {
        QTemporaryDir dir;
        const QString page = dir.filePath("Vantora.html");
        // The file has to exist, as a missing page leads to a message instead of a URL; its
        // content plays no part.
        QFile file(page);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html></html>");
        file.close();
        // This catcher stays in place to the end of the test, so it would also record a URL
        // wrongly opened for the missing page.
        CUrlCatcher urls;
        OpenHelpFile(page.toStdString());
        QCOMPARE(urls.m_Urls, QList<QUrl>{QUrl::fromLocalFile(page)});

        CTempSettings settings;
        CShellSession session;
        CMessageBoxAnswerer boxes;
        // The test program's folder has no help page.
        session.Router().Action(ID_HELP_FINDER)->trigger();
        // The command looks for the page in the folder of the running executable, which for this
        // test is the test program's own.
        const QString expected =
            QStringLiteral("Cannot open the help file '%1'.")
                .arg(QCoreApplication::applicationDirPath() + QStringLiteral("/Vantora.html"));
        QCOMPARE(boxes.m_Texts, QStringList{expected});
        // Still the one URL from the direct call: a missing page is reported and never handed to
        // the desktop.
        QCOMPARE(urls.m_Urls.size(), 1);
    }

    // Without a viewer the page itself is not to blame.
    void helpTopicsSaysWhyThePageDidNotShow_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");
        // The %1 stays in the data because the page's path lies in a temporary folder that is
        // created only when the row runs.
        QTest::newRow("missing page") << false << "Cannot open the help file '%1'.";
        QTest::newRow("no program to show it")
            << true << "No program could be started to show the help file '%1'.";
    }
    void helpTopicsSaysWhyThePageDidNotShow() {
        QFETCH(bool, present);
        QFETCH(QString, message);
        // Another platform would start a real browser.
        if (QGuiApplication::platformName() != QLatin1String("offscreen"))
            QSKIP("only the offscreen platform is sure to open nothing");
        QTemporaryDir dir;
        const QString page = dir.filePath("Vantora.html");
        // In the missing row the folder exists and only the file is absent.
        if (present) {
            QFile file(page);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("<html></html>");
        }
        SMessageLog log;
        OpenHelpFile(page.toStdString());
        // Comparing whole vectors also proves that just one message was shown, so the two reasons
        // never appear together.
        QCOMPARE(log.texts, std::vector<std::string>{message.arg(page).toStdString()});
        QCOMPARE(log.flags, std::vector<UINT>{MB_OK | MB_ICONEXCLAMATION});
    }
};

// The .moc include below must stay after the class: Q_OBJECT is used in a .cpp file here, and
// moc's code needs the full class definition.
VANTORA_QTEST(HelpTest)
#include "HelpTest.moc"
