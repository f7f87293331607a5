// The image dialogs' preview panel (fields, picture, "Show preview", files too large or cut
// short) and the GIF save dialog's options, driven through the file chooser hook.
#include "common/QtTestRegistry.h"
#include "common/TestPictures.h"
#include "dib/DibHelpers.h"
#include "model/app/VantoraApp.h"
#include "qel/imageio/QelImageIO.h"
#include "widgets/ImageFileDialogs.h"
#include "widgets/ImagePreviewLoader.h"
#include "widgets/ImagePreviewPanel.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

using Bytes = std::vector<BYTE>;

// An image of the depth (1, 8, 24) saved in the format.
Bytes Encode(LONG format, int w, int h, int bits) {
    // The last argument is the number of colour table entries: 2 at 1 bit, 256 at 8 bits and none
    // at 24.
    DibPtr dib(CreateDibImage(w, h, bits, bits <= 8 ? 1 << bits : 0));
    if (bits <= 8) {
        auto* palette = reinterpret_cast<RGBQUAD*>(dib.get() + 1);
        // Entries follow RGBQUAD's order of blue, green, red. Blue runs with i, so no two entries
        // are equal, while red wraps at 256: entry 100 is blue 100, green 155, red 44.
        for (int i = 0; i < (1 << bits); ++i)
            palette[i] = RGBQUAD{BYTE(i), BYTE(255 - i), BYTE(i * 3), 0};
    }
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        // The loop runs over the whole stride, so the padding at the end of a row is set too. The
        // pattern shifts by one from row to row and wraps at 256; an 8 x 6 image at 8 bits gets
        // indices 0 to 54.
        for (int64_t i = 0; i < GetDibStride(w, bits); ++i)
            row[i] = BYTE(i * 7 + y);
    }
    return testpictures::EncodeDib(format, dib.get());
}

// Low byte first, as BMP headers need it; bits above the sixteenth are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(BYTE(v)), b.push_back(BYTE(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF), Put16(b, v >> 16);
}

// A BMP of the size and depth; `rows` pixel rows of data follow the headers.
Bytes Bmp(int32_t w, int32_t h, int bits, int rows) {
    // Rows are padded to whole 32-bit words: 8 pixels at 16 bits make 128 bits, so 16 bytes, and
    // 30000 pixels at 24 bits make 90000 bytes.
    const uint32_t stride = uint32_t((w * bits + 31) / 32 * 4);
    Bytes b = {'B', 'M'};
    // The size field counts the rows really written, not the height, so a file with fewer rows
    // than its header promises still states its own length correctly.
    Put32(b, 54 + stride * uint32_t(rows));
    Put32(b, 0);
    // Pixel data starts at byte 54, after the 14-byte file header and the 40-byte info header.
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(w));
    // A positive height means that the rows are stored bottom-up.
    Put32(b, uint32_t(h));
    Put16(b, 1);
    Put16(b, uint32_t(bits));
    // Compression, image size, both resolutions and both colour counts stay zero. These 24 bytes
    // complete the 40 of the info header; zero compression means plain pixels.
    for (int i = 0; i < 6; ++i)
        Put32(b, 0);
    b.resize(b.size() + stride * uint32_t(rows), 0x5A);
    return b;
}

} // namespace

// The tests share one pattern: write a file, install a chooser hook, then call DoModal, which
// hands the file dialog to the hook. The hook emits currentChanged itself in place of a user's
// click and checks the panel while the dialog still exists.
class ImageDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so a setting
    // changed on the application object does not carry over to the next one.
    void init() { m_app = std::make_unique<CVantoraApp>(); }
    void cleanup() { m_app.reset(); }

    void previewRect_data() {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("drawn");
        // The width sets the scale: 2000 to 100 is 1/20, which makes the height 5. The top is (100
        // - 5) / 2, rounded down to 47.
        QTest::newRow("wide image scaled and centred")
            << QSize(2000, 100) << QRect(0, 0, 100, 100) << QRect(0, 47, 100, 5);
        // A picture that fits is not enlarged. The area's own corner counts in the centring: 10 +
        // (100 - 50) / 2 = 35 and 10 + (100 - 20) / 2 = 50.
        QTest::newRow("fits: own size, centred")
            << QSize(50, 20) << QRect(10, 10, 100, 100) << QRect(35, 50, 50, 20);
        QTest::newRow("tall image")
            << QSize(30, 600) << QRect(0, 0, 100, 100) << QRect(47, 0, 5, 100);
        // At 1/20 the height of 1 would round to nothing, so it is held at 1 pixel and centred at
        // (100 - 1) / 2 = 49.
        QTest::newRow("a side never below 1")
            << QSize(2000, 1) << QRect(0, 0, 100, 100) << QRect(0, 49, 100, 1);
        QTest::newRow("no area, no picture") << QSize(20, 20) << QRect(0, 0, 0, 100) << QRect();
    }
    void previewRect() {
        QFETCH(QSize, image);
        QFETCH(QRect, area);
        QTEST(PreviewImageRect(image, area), "drawn");
    }

    void colours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("colors");
        // The bytes are copied into the QByteArray, which matters because the vectors passed in
        // below are temporaries that end with their statement.
        const auto bytes = [](const Bytes& b) {
            return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
        };
        QTest::newRow("24-bit JPEG")
            << "a.jpg" << bytes(Encode(QEL_FORMAT_JPEG, 8, 6, 24)) << "Truecolor";
        // Six rows for a height of 6, so this hand-made file is complete and must give a picture
        // as well as its fields.
        QTest::newRow("16-bit BMP") << "b.bmp" << bytes(Bmp(8, 6, 16, 6)) << "Hicolor";
        QTest::newRow("8-bit GIF") << "c.gif" << bytes(Encode(QEL_FORMAT_GIF, 8, 6, 8)) << "256";
        // The upper-case extension checks in passing that the file is recognised whatever the case
        // of its name.
        QTest::newRow("1-bit BMP") << "d.BMP" << bytes(Encode(QEL_FORMAT_BMP, 8, 6, 1)) << "2";
    }
    void colours() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const QString path = Write(name, bytes);
        QStringList widths;
        // A failed check in here leaves just the lambda, not the test function. The sizes are
        // therefore gathered in a list outside and compared after DoModal, where an empty list
        // also shows that the hook never got that far.
        SChooser chooser([&](QFileDialog& dialog) {
            CImagePreviewPanel* panel = dialog.findChild<CImagePreviewPanel*>();
            QVERIFY(panel);
            emit dialog.currentChanged(path);
            // The picture may arrive after the signal has returned, so the check runs the event
            // loop until it is there or the time is up.
            QTRY_VERIFY(!panel->GetArea()->GetImage().isNull());
            QTEST(panel->GetColorsText(), "colors");
            widths << panel->GetWidthText() << panel->GetHeightText();
        });
        CBrowseImageDialog dialog(nullptr, QStringLiteral("Browse"), {});
        dialog.DoModal();
        QCOMPARE(widths, (QStringList{"8", "6"}));
    }

    void wideImageIsDrawnScaledAndCentred() {
        const QString path = Write("wide.png", Encode(QEL_FORMAT_PNG, 2000, 100, 24));
        SChooser chooser([&](QFileDialog& dialog) {
            CImagePreviewPanel* panel = dialog.findChild<CImagePreviewPanel*>();
            // The area keeps a margin of 2 pixels on each side, so 104 leaves 100 x 100 for the
            // picture, the same case as the first row of previewRect.
            panel->GetArea()->setFixedSize(104, 104);
            emit dialog.currentChanged(path);
            QTRY_VERIFY(!panel->GetArea()->GetImage().isNull());
            QCOMPARE(panel->GetArea()->ImageRect(), QRect(2, 2 + 47, 100, 5));
            // The field gives the width stored in the file, not the 100 pixels drawn.
            QCOMPARE(panel->GetWidthText(), QStringLiteral("2000"));
        });
        CAddImageDialog dialog(nullptr, QStringLiteral("Add Image Object"), {});
        dialog.DoModal();
    }

    // A transparent ground and a half-transparent red disc: the checkerboard of the fill pages
    // shows through, at the picture's own size and scaled down.
    void transparencyIsDrawnOverTheCheckerboard_data() {
        QTest::addColumn<int>("side");
        // Side 32 fits into the 100 pixels inside the margin and is drawn as it is; side 400 is
        // shrunk to a quarter.
        QTest::newRow("own size") << 32;
        QTest::newRow("scaled down") << 400;
    }
    void transparencyIsDrawnOverTheCheckerboard() {
        QFETCH(int, side);
        QImage picture(side, side, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        // Distances are taken from pixel centres, hence the 0.5 below. The radius is 11.2 pixels
        // for side 32 and 140 for side 400, so the corners stay transparent and the middle is
        // covered.
        const double centre = side / 2.0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (std::hypot(x + 0.5 - centre, y + 0.5 - centre) < side * 0.35)
                    picture.setPixelColor(x, y, QColor(255, 0, 0, 128));
        // The rows share one directory, so the side goes into the name to keep their files apart.
        const QString path = m_dir.filePath(QStringLiteral("disc%1.png").arg(side));
        QVERIFY(picture.save(path, "PNG"));
        SChooser chooser([&](QFileDialog& dialog) {
            CPreviewArea* area = dialog.findChild<CImagePreviewPanel*>()->GetArea();
            area->setFixedSize(104, 104);
            emit dialog.currentChanged(path);
            QTRY_VERIFY(!area->GetImage().isNull());
            const QImage shot = area->grab().toImage();
            const QRect target = area->ImageRect();
            // Half is 16 or 50 pixels, which falls into cell (2, 2) or (6, 6), white in both
            // cases; 8 pixels further right is a grey cell. The same expected colours thus serve
            // both sides.
            const int half = target.width() / 2;
            // Cells of 8 pixels from the picture's corner, white first.
            const struct {
                QPoint at;
                // Alpha 128 lets about half of the ground through: white turns into 255, 127, 127,
                // and grey 212 into about 212 / 2 + 128 = 233 for red and 106 for the others.
                QColor colour;
            } pixels[] = {
                {{0, 0}, QColor(255, 255, 255)},
                {{8, 0}, QColor(212, 212, 212)},
                {{half, half}, QColor(255, 127, 127)},
                {{half + 8, half}, QColor(233, 106, 106)},
            };
            // A difference of 3 per channel is allowed for rounding in blending and scaling.
            for (const auto& p : pixels) {
                const QColor got = shot.pixelColor(target.topLeft() + p.at);
                QVERIFY2(
                    std::abs(got.red() - p.colour.red()) <= 3 &&
                        std::abs(got.green() - p.colour.green()) <= 3 &&
                        std::abs(got.blue() - p.colour.blue()) <= 3,
                    qPrintable(
                        QStringLiteral("%1, %2: %3").arg(p.at.x()).arg(p.at.y()).arg(got.name())));
            }
        });
        CAddImageDialog dialog(nullptr, QStringLiteral("Add Image Object"), {});
        dialog.DoModal();
    }

    void switchingThePreviewOffClearsAndOnShowsAgain() {
        const QString path = Write("on.jpg", Encode(QEL_FORMAT_JPEG, 12, 9, 24));
        // Set before the dialog is built, because the check box takes its first state from this
        // setting.
        m_app->m_bPreviewPicture = TRUE;
        SChooser chooser([&](QFileDialog& dialog) {
            CImagePreviewPanel* panel = dialog.findChild<CImagePreviewPanel*>();
            QVERIFY(panel->GetPreviewCheck()->isChecked());
            emit dialog.currentChanged(path);
            QTRY_COMPARE(panel->GetWidthText(), QStringLiteral("12"));
            QTest::mouseClick(panel->GetPreviewCheck(), Qt::LeftButton);
            QCOMPARE(m_app->m_bPreviewPicture, FALSE);
            // No waiting here: the click itself must already have emptied the fields and the
            // picture.
            QCOMPARE(panel->GetWidthText(), QString());
            QCOMPARE(panel->GetColorsText(), QString());
            QVERIFY(panel->GetArea()->GetImage().isNull());
            // With the preview off a new selection reads nothing.
            emit dialog.currentChanged(path);
            // Nothing is expected to happen, so there is no state to wait for; the pause gives a
            // load started by mistake the time to show itself.
            QTest::qWait(50);
            QCOMPARE(panel->GetWidthText(), QString());
            QTest::mouseClick(panel->GetPreviewCheck(), Qt::LeftButton);
            QCOMPARE(m_app->m_bPreviewPicture, TRUE);
            // No new selection is sent after the second click, so the panel must have kept the
            // path and read it again by itself.
            QTRY_COMPARE(panel->GetHeightText(), QStringLiteral("9"));
        });
        CBrowseImageDialog(nullptr, QStringLiteral("Browse"), {}).DoModal();
    }

    void hugeOrCutFilesShowTheirHeaderWithoutAPicture() {
        // The header promises 30000 rows of 90000 bytes, about 2.7 GB, while the file holds a
        // single row. The size and depth must come from the header without the pixels being
        // loaded.
        const QString huge = Write("huge.bmp", Bmp(30000, 30000, 24, 1));
        const Bytes png = Encode(QEL_FORMAT_PNG, 40, 30, 24);
        // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so a cut at 40 keeps the size
        // readable and loses the picture data.
        const QString cut = Write("cut.png", Bytes(png.begin(), png.begin() + 40));
        const QString foreign = Write("text.png", Bytes{'h', 'e', 'l', 'l', 'o'});
        SChooser chooser([&](QFileDialog& dialog) {
            CImagePreviewPanel* panel = dialog.findChild<CImagePreviewPanel*>();
            emit dialog.currentChanged(huge);
            QTRY_VERIFY(panel->GetArea()->IsNoPreview());
            QCOMPARE(panel->GetWidthText(), QStringLiteral("30000"));
            QCOMPARE(panel->GetHeightText(), QStringLiteral("30000"));
            QCOMPARE(panel->GetColorsText(), QStringLiteral("Truecolor"));

            emit dialog.currentChanged(cut);
            // The width is waited for first: the huge file had already left the panel without a
            // preview, so that state alone would not prove that the cut file was read.
            QTRY_COMPARE(panel->GetWidthText(), QStringLiteral("40"));
            QTRY_VERIFY(panel->GetArea()->IsNoPreview());

            emit dialog.currentChanged(foreign);
            QTRY_COMPARE(panel->GetWidthText(), QString());
            QTest::qWait(50);
            // A file that is no image at all is a third state, with empty fields and neither a
            // picture nor the no-preview mark.
            QVERIFY(!panel->GetArea()->IsNoPreview());
            QVERIFY(panel->GetArea()->GetImage().isNull());
        });
        CBrowseImageDialog(nullptr, QStringLiteral("Browse"), {}).DoModal();
    }

    void aNewerSelectionDropsTheOlderOne() {
        const QString first = Write("first.png", Encode(QEL_FORMAT_PNG, 900, 700, 24));
        const QString second = Write("second.gif", Encode(QEL_FORMAT_GIF, 7, 5, 8));
        SChooser chooser([&](QFileDialog& dialog) {
            CImagePreviewPanel* panel = dialog.findChild<CImagePreviewPanel*>();
            // Both selections go out with no event pass between them, so the larger picture can
            // still be loading when the small one is chosen.
            emit dialog.currentChanged(first);
            emit dialog.currentChanged(second);
            QTRY_VERIFY(!panel->GetArea()->GetImage().isNull());
            // Time for the first file's result to come in late; if it were accepted, the size
            // below would be 900 x 700.
            QTest::qWait(100);
            QCOMPARE(panel->GetArea()->GetImage().size(), QSize(7, 5));
            QCOMPARE(panel->GetWidthText(), QStringLiteral("7"));
        });
        CBrowseImageDialog(nullptr, QStringLiteral("Browse"), {}).DoModal();
    }

    void gifDialogKeepsTheExportChoice() {
        // Choice 0 stands for the active frame's button and 1 for the whole animation, as the
        // checks below show, so the click has to change the value.
        m_app->m_nGifExportChoice = 0;
        SChooser chooser(
            [](QFileDialog& dialog) {
                auto* whole = dialog.findChild<QRadioButton*>(QStringLiteral("1140"));
                auto* active = dialog.findChild<QRadioButton*>(QStringLiteral("1141"));
                QVERIFY(whole && active);
                QCOMPARE(whole->text(), QStringLiteral("Whole Animation"));
                QVERIFY(active->isChecked());
                // On the radio's indicator: its click area ends with its text.
                QTest::mouseClick(whole, Qt::LeftButton, {}, QPoint(6, whole->height() / 2));
                QVERIFY(whole->isChecked());
            },
            {QStringLiteral("/tmp/x.gif")});
        CBrowseGIF2Dialog dialog(nullptr, QStringLiteral("Export"), QStringLiteral("banner.gif"));
        QVERIFY(dialog.DoModal());
        QCOMPARE(dialog.m_nExportChoice, 1);
        QCOMPARE(dialog.GetPathName(), QStringLiteral("/tmp/x.gif"));
        QCOMPARE(m_app->m_nGifExportChoice, 0); // the export copies it when it writes

        // A hook without file names acts as a cancelled dialog, and DoModal then returns false.
        SChooser cancel([](QFileDialog&) {});
        CBrowseGIF2Dialog again(nullptr, QStringLiteral("Export"), QStringLiteral("banner.gif"));
        QVERIFY(!again.DoModal());
    }

private:
    QString Write(const QString& name, const QByteArray& bytes) {
        QFile file(m_dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        // The local QFile is closed on return, so the data is on disk before the caller hands the
        // path to a dialog.
        return file.fileName();
    }
    QString Write(const QString& name, const Bytes& bytes) {
        return Write(
            name, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
    }

    // Lives as long as the test object, so the files of all tests lie side by side until the end.
    QTemporaryDir m_dir;
    std::unique_ptr<CVantoraApp> m_app;
};

VANTORA_QTEST(ImageDialogsTest)
#include "ImageDialogsTest.moc"
