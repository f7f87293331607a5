// The image and pattern pages: the pattern grids and their sheets, the preview, Browse and the
// built-in images, and what each choice reports to the bar.
#include "PaintTestSupport.h"

#include "common/FullDisk.h"
#include "common/QtTestRegistry.h"
#include "dib/Compositing.h"
#include "model/image/ImageSource.h"
#include "properties/BitmapFillWnd.h"
#include "properties/GradientPreview.h"
#include "properties/PatternFillWnd.h"
#include "properties/PresetPatternWnd.h"
#include "widgets/ImageComboBox.h"
#include "widgets/ImageListBox.h"

#include <QPushButton>
#include <QScrollBar>

#include <fstream>

namespace {

// A source of a w x h opaque picture of the colour (count 0).
CFileImageSource* PictureSource(int w, int h, uint32_t argb = 0xFFFF0000) {
    auto* source = new CFileImageSource(1, 2, "picture.png");
    // release() gives up the test's ownership of the picture, which then belongs to the source.
    // The path above is just a label: the image is set directly and no file is read.
    source->SetImage(Filled32(w, h, argb).release());
    return source;
}

} // namespace

// Both pages report to one recording bar, so their messages share one list; wParam tells them
// apart, 1076 for the image page and 1079 for the pattern page.
class ImagePagesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        // The grids and the built-in images are drawn from the packs. When this check fails, Qt
        // Test does not run the test function, so missing packs show up here and not as odd cell
        // counts later.
        QVERIFY(m_pSession->HasPacks());
        m_pBar = std::make_unique<CRecordingBar>();
        m_pImage = new CBitmapFillWndEx(m_pBar.get(), 1076);
        m_pPattern = new CPatternFillWnd(m_pBar.get(), 1079);
        // The pages are stacked, each 140 pixels high in a bar of 280, so that neither covers the
        // other when it is clicked or grabbed.
        m_pImage->setGeometry(0, 0, 640, 140);
        m_pPattern->setGeometry(0, 140, 640, 140);
        m_pBar->resize(640, 280);
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
    }
    void cleanup() {
        m_pBar.reset();
        m_pSession.reset();
    }

    // A half-transparent picture over the checkerboard blends with its cells and leaves the
    // preview opaque, with either blend and at its own size or scaled, so that the window never
    // shows through.
    void halfTransparentPicturesBlendIntoAnOpaquePreview() {
        // The flag is global to the program. It is put back straight after each composition and
        // not at the end, because a failed QVERIFY2 leaves the function at once and would carry
        // the changed flag into later tests.
        const BOOL fast = g_bMmxAvailable;
        // The picture is 32 pixels a side for a 16 pixel area, so it still covers both sampled
        // pixels at the second scale, which is half the first.
        const DibPtr red = Filled32(32, 32, 0x80FF0000);
        for (const BOOL mmx : {FALSE, TRUE})
            for (const int scale : {32768, 16384}) {
                g_bMmxAvailable = mmx;
                const QImage shown = ComposeOnCheckerboard(red.get(), QSize(16, 16), scale);
                g_bMmxAvailable = fast;
                const struct {
                    QPoint at;
                    QRgb colour;
                } cells[] = {{{0, 0}, qRgb(255, 127, 127)}, {{8, 0}, qRgb(233, 106, 106)}};
                for (const auto& c : cells) {
                    const QRgb got = shown.pixel(c.at);
                    // The colours may be off by 3, which leaves room for the rounding of the two
                    // blends and of the scaling. Alpha must be exactly 255.
                    QVERIFY2(qAlpha(got) == 255 && std::abs(qRed(got) - qRed(c.colour)) <= 3 &&
                                 std::abs(qGreen(got) - qGreen(c.colour)) <= 3 &&
                                 std::abs(qBlue(got) - qBlue(c.colour)) <= 3,
                             qPrintable(QStringLiteral("mmx %1 scale %2 at %3: %4")
                                            .arg(mmx)
                                            .arg(scale)
                                            .arg(c.at.x())
                                            .arg(got, 8, 16)));
                }
            }
    }

    // 64 x 64 cells at a pitch of 69 in a viewport 300 pixels wide: 4 columns, 12 rows for 46
    // patterns; the empty cells and the strip beside the last column take no clicks.
    void patternGridLaysOutAndHitsCells() {
        CPresetPatternWnd* grid = m_pPattern->GetPatternSheet()->GetGrid(0);
        // Adds back what the frame and the scroll bar take, so that the viewport itself is 300
        // wide. Four columns need 4 * 69 = 276, a fifth would need 345; 46 patterns in fours fill
        // 11 rows and half of a twelfth.
        grid->resize(grid->width() - grid->viewport()->width() + 300, 200);
        QCOMPARE(grid->viewport()->width(), 300);
        QCOMPARE(grid->GetLayoutColumns(), 4);
        QCOMPARE(grid->GetLayoutRows(), 12);
        QCOMPARE(grid->verticalScrollBar()->maximum(), 69 * 12 - grid->viewport()->height() - 1);
        QCOMPARE(grid->GetSheet().GetCount(), 46);

        // x = 286 is in the strip between the end of the fourth column at 276 and the viewport's
        // edge at 300.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(4 * 69 + 10, 10));
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        // Row 11 starts at 11 * 69 in the content; taking off the scroll position turns that into
        // a viewport coordinate.
        const int lastRowY = 11 * 69 + 20 - grid->verticalScrollBar()->value();
        // Column 2 of row 11 would be cell 11 * 4 + 2 = 46, one past the last pattern, so this
        // cell is empty.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(2 * 69 + 20, lastRowY));
        QVERIFY(m_pBar->m_Messages.empty());

        // One column to the left is cell 45, the last pattern. Its image number is 280 + 45 = 325,
        // as the numbers of this sheet start at 280.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(69 + 20, lastRowY));
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        const SMessage& m = m_pBar->m_Messages[0];
        QCOMPARE(m.msg, WM_FILL_IMAGE_CHANGED);
        QCOMPARE(m.wParam, WPARAM(1079));
        auto* source = reinterpret_cast<CResImageSource*>(m.lParam);
        // The message carries the page's own source, not a copy of it.
        QCOMPARE(source, m_pPattern->GetImage());
        QCOMPARE(source->GetImageNumber(), 280 + 45);
        QVERIFY(source->GetImage());
        // The picked pattern is a 32-bit image, although the sheet of thumbnails it was picked
        // from is kept at 24 bits.
        QCOMPARE(source->GetImage()->biBitCount, WORD(32));
    }

    void onlyTheVisibleSheetKeepsItsThumbnails() {
        CPresetTabSheet* sheet = m_pPattern->GetPatternSheet();
        CPresetPatternWnd* first = sheet->GetGrid(0);
        CPresetPatternWnd* second = sheet->GetGrid(1);
        QVERIFY(first->GetSheet().GetImage());
        QCOMPARE(first->GetSheet().GetImage()->biBitCount, WORD(24));
        QVERIFY(!second->GetSheet().GetImage());
        // Changing tabs drops the thumbnails of the sheet that is hidden and builds those of the
        // one that is shown. Going back below checks the same in the other direction, so code
        // using GetImage() has to expect null for a hidden sheet.
        sheet->setCurrentIndex(1);
        QVERIFY(!first->GetSheet().GetImage());
        QVERIFY(second->GetSheet().GetImage());
        QCOMPARE(second->GetSheet().GetCount(), 30);
        QCOMPARE(second->GetSheet().GetResourceId(29), 355);
        sheet->setCurrentIndex(0);
        QVERIFY(first->GetSheet().GetImage());
        QVERIFY(!second->GetSheet().GetImage());
    }

    // The grid draws its cells from one picture of the sheet, made with the sheet and dropped
    // with it.
    void gridCellsComeFromTheKeptSheetPicture() {
        CPresetPatternWnd* grid = m_pPattern->GetPatternSheet()->GetGrid(0);
        const BITMAPINFOHEADER* sheet = grid->GetSheet().GetImage();
        QVERIFY(sheet);
        // The key is taken before the repaint, so an equal one afterwards means the grid drew from
        // the same picture again.
        const qint64 kept = grid->GetSheetImage().cacheKey();
        grid->viewport()->repaint();
        QCOMPARE(grid->GetSheetImage().cacheKey(), kept);
        // The second cell as the grid shows it, pixel for pixel the sheet's.
        const int side = grid->GetSheet().GetCellWidth();
        const POINT origin = grid->GetSheet().GetCellOrigin(1);
        // The grid leaves a margin of 2 and a gap of 5, so with cells of 64 the second one starts
        // at x = 64 + 5 + 2 = 71, y = 2. In the sheet the cells have other positions, which is why
        // GetCellOrigin() is asked.
        const QImage shown = grid->viewport()->grab(QRect(side + 5 + 2, 2, side, side)).toImage();
        // Every seventh pixel is enough: 0, 7 and so on up to 63 gives ten on each axis, a hundred
        // samples over the whole cell.
        for (int y = 0; y < side; y += 7)
            for (int x = 0; x < side; x += 7) {
                // The sheet has 24 bits per pixel, three bytes stored as blue, green, red, hence
                // the step of 3 and the reversed order given to qRgb.
                const BYTE* bgr = GetDibRow(sheet, origin.y + y) + 3 * (origin.x + x);
                QCOMPARE(shown.pixel(x, y), qRgb(bgr[2], bgr[1], bgr[0]));
            }
        m_pPattern->GetPatternSheet()->setCurrentIndex(1);
        QVERIFY(grid->GetSheetImage().isNull());
        QVERIFY(!m_pPattern->GetPatternSheet()->GetGrid(1)->GetSheetImage().isNull());
    }

    void sheetCellsFollowThePackTable() {
        CPresetSheet textures;
        textures.SetPackName("BIN_TEXTURES1");
        textures.Build(RGB(240, 240, 240));
        QCOMPARE(textures.GetCount(), 47);
        QCOMPARE(textures.GetResourceId(2), 202);
        // An image number therefore cannot be worked out from the cell index; it has to be looked
        // up with GetResourceId().
        QCOMPARE(textures.GetResourceId(3), 204); // 203 is not in the pack
        // The sheet has eight cells to a row, each 64 a side. Cell 9 is column 1 of row 1, at (64,
        // 64). Index 47 is one past the last of the 47 cells and gives -1.
        QCOMPARE(textures.GetCellOrigin(9).x, 64);
        QCOMPARE(textures.GetCellOrigin(9).y, 64);
        QCOMPARE(textures.GetCellOrigin(47).x, -1);
        QVERIFY(textures.GetImage());
        QCOMPARE(textures.GetImage()->biWidth, 8 * 64);
        // A pack name that yields no cells still leaves a sheet that can be asked: count 0, image
        // number -1 and no image.
        CPresetSheet unknown;
        unknown.SetPackName("BIN_BACKGROUND");
        unknown.Build(0);
        QCOMPARE(unknown.GetCount(), 0);
        QCOMPARE(unknown.GetResourceId(0), -1);
        QVERIFY(!unknown.GetImage());
    }

    void patternWithoutPacksChangesNothing() {
        // The grid already has its thumbnails, so the click still hits a pattern; what fails is
        // loading the full picture. The page must then stay without an image, report nothing and
        // tell the user once.
        m_pSession->DropPacks();
        QTest::mouseClick(m_pPattern->GetPatternSheet()->GetGrid(0)->viewport(), Qt::LeftButton, {},
                          QPoint(20, 20));
        QVERIFY(m_pBar->m_Messages.empty());
        QVERIFY(!m_pPattern->GetImage());
        QCOMPARE(m_pSession->Messages(),
                 std::vector<std::string>{"The built-in picture cannot be loaded."});
    }

    // The sheet's thumbnails and a picked pattern are made from the program's data: without a
    // usable temporary folder they are what they are with one.
    void patternsNeedNoTemporaryFolder() {
        CPresetTabSheet* sheet = m_pPattern->GetPatternSheet();
        // Copies the bytes, because the sheet's image is dropped as soon as the other tab is
        // shown.
        const std::vector<BYTE> cells = DibBytes(sheet->GetGrid(0)->GetSheet().GetImage());
        QTest::mouseClick(sheet->GetGrid(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        const std::vector<BYTE> pattern = DibBytes(m_pPattern->GetImage()->GetImage());
        // Leaves the first sheet so that its thumbnails are gone and have to be built again once
        // the temporary folder is unusable.
        sheet->setCurrentIndex(1);

        // Made after both reference copies have been taken, so they come from a run with a working
        // temporary folder.
        CUnusableTempFolder unusable;
        QVERIFY(unusable.IsSet());
        sheet->setCurrentIndex(0); // its thumbnails drawn again
        QVERIFY(DibBytes(sheet->GetGrid(0)->GetSheet().GetImage()) == cells);
        // The same cell as before, so the new pattern must match the first one byte for byte.
        QTest::mouseClick(sheet->GetGrid(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_pBar->m_Messages.size(), size_t(2));
        const auto* made = reinterpret_cast<CImageSource*>(m_pBar->m_Messages[1].lParam);
        QVERIFY(DibBytes(made->GetImage()) == pattern);
        QVERIFY(m_pSession->Messages().empty());
    }

    // Fitted, never enlarged, centred; even a tiny picture is shown whole.
    void previewFitsThePicture_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("shown");
        // All three results are centred on about (72, 61): 42 + 60 / 2 = 72 and 41 + 40 / 2 = 61
        // for the small one, 12 + 120 / 2 = 72 for the wide one, 69 + 5 / 2 = 71.5 for the tiny
        // one.
        QTest::newRow("small keeps its size") << QSize(60, 40) << QRect(42, 41, 60, 40);
        QTest::newRow("wide is halved") << QSize(240, 90) << QRect(12, 38, 120, 45);
        QTest::newRow("tiny") << QSize(5, 3) << QRect(69, 59, 5, 3);
    }
    void previewFitsThePicture() {
        QFETCH(QSize, picture);
        QFETCH(QRect, shown);
        CHeld<CImageSource> source(PictureSource(picture.width(), picture.height()));
        m_pImage->SetImage(source.get());
        QCOMPARE(m_pImage->PictureRect(), shown);
        const QImage grab = m_pImage->grab().toImage();
        QCOMPARE(grab.pixelColor(shown.topLeft()), QColor(Qt::red));
        // QRect's bottomRight() is the last pixel inside, so both corners must be red. The pixel
        // diagonally outside the top left corner must not be, which catches a picture drawn too
        // large or too far up.
        QCOMPARE(grab.pixelColor(shown.bottomRight()), QColor(Qt::red));
        QVERIFY(grab.pixelColor(shown.topLeft() - QPoint(1, 1)) != QColor(Qt::red));
        QVERIFY(m_pBar->m_Messages.empty()); // SetImage reports nothing
        QVERIFY(m_pImage->GetApplyButton()->isEnabled());
    }

    // The preview keeps its picture over repaints and shows the next source's once it is set.
    void previewIsComposedOncePerSource() {
        CHeld<CImageSource> wide(PictureSource(240, 90));
        // Blue and smaller than the first, so that anything left of the wide red picture would
        // show around it.
        CHeld<CImageSource> small(PictureSource(60, 40, 0xFF0000FF));
        m_pImage->SetImage(wide.get());
        const qint64 kept = m_pImage->PreviewImage().cacheKey();
        m_pImage->repaint();
        m_pImage->repaint();
        QCOMPARE(m_pImage->PreviewImage().cacheKey(), kept);
        m_pImage->SetImage(small.get());
        const QImage grab = m_pImage->grab().toImage();
        QCOMPARE(grab.pixelColor(42, 41), QColor(Qt::blue));
        // The small picture covers 42 to 101 across and 41 to 80 down, so this is its last pixel.
        QCOMPARE(grab.pixelColor(101, 80), QColor(Qt::blue));
        // (12, 38) was the wide picture's top left corner and is outside the small one.
        QVERIFY(grab.pixelColor(12, 38) != QColor(Qt::red)); // the wide picture has gone
        QVERIFY(m_pImage->PreviewImage().cacheKey() != kept);
    }

    void backgroundSheetFollowsTheSource() {
        CHeld<CImageSource> file(PictureSource(4, 4));
        CHeld<CImageSource> second(new CResImageSource(400));
        CTabImageResSheet* sheet = m_pImage->GetBackgroundSheet();
        // Image 400 is in the second pack: the sheet turns to tab 1 and selects it there, while
        // the first combo box keeps its own choice, 152.
        m_pImage->SetImage(second.get());
        QCOMPARE(sheet->currentIndex(), 1);
        QCOMPARE(sheet->GetCombo(1)->GetCurImageId(), 400);
        QCOMPARE(sheet->GetCombo(0)->GetCurImageId(), 152);
        // A picture from a file has no place in either pack, so the sheet goes back to its first
        // tab without changing the choice there.
        m_pImage->SetImage(file.get());
        QCOMPARE(sheet->currentIndex(), 0);
        QCOMPARE(sheet->GetCombo(0)->GetCurImageId(), 152);
        m_pImage->SetImage(nullptr);
        QCOMPARE(m_pImage->GetBackgroundSheet()->currentIndex(), 0);
        QVERIFY(!m_pImage->GetApplyButton()->isEnabled());
        // The pattern page has not been given an image in this test, so its button is disabled
        // from the start.
        QVERIFY(!m_pPattern->GetApplyButton()->isEnabled());
    }

    // A pick in the first pack's drop list reaches the bar as the page's new built-in source.
    void backgroundPickedInTheComboReachesTheBar() {
        CImageComboBox* combo = m_pImage->GetBackgroundSheet()->GetCombo(0);
        QTest::mouseClick(combo, Qt::LeftButton);
        CImageListBox* list = combo->GetDropList();
        QVERIFY(list);
        const int id = list->GetIds().at(3);
        // The row has to be scrolled into view first: visualItemRect() is in viewport coordinates,
        // and the centre of a hidden row would be outside the viewport.
        list->scrollToItem(list->item(3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(3)).center());
        // The pick arrives through the event queue, so the test has to keep the events running
        // until the bar has its message. The page's image is read after that and not before.
        QTRY_COMPARE(m_pBar->m_Messages.size(), size_t(1)); // posted
        QCOMPARE(m_pBar->m_Messages[0].wParam, WPARAM(1076));
        auto* source = dynamic_cast<CResImageSource*>(m_pImage->GetImage());
        QVERIFY(source);
        QCOMPARE(source->GetImageNumber(), id);
        QCOMPARE(source->GetImage()->biBitCount, WORD(32));
    }

    void pickedBackgroundBecomesA32BitBuiltinSource() {
        DibPtr picked = Image24(6, 2, [](int, int) { return DWORD(0x123456); });
        // Sends what a combo box sends for a pick: the image number in wParam and the picture's
        // address in lParam. The picture stays the sender's, here held by `picked`, so the page
        // must neither keep the pointer nor free it.
        SendToWidget(m_pImage, WM_IMAGE_ITEM_PICKED, 170, reinterpret_cast<LPARAM>(picked.get()));
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        QCOMPARE(m_pBar->m_Messages[0].wParam, WPARAM(1076));
        auto* source = dynamic_cast<CResImageSource*>(m_pImage->GetImage());
        QVERIFY(source);
        QCOMPARE(source->GetImageNumber(), 170);
        QCOMPARE(source->GetImage()->biBitCount, WORD(32));
        // The last pixel of the 6 x 2 picture. The colour is unchanged, and the alpha, which a
        // 24-bit image does not have, is filled in as 0xFF.
        QCOMPARE(GetPx(source->GetImage(), 5, 1), 0xFF123456u);
        QVERIFY(source->GetImage() != picked.get()); // a copy: the combo keeps its image
        // The apply button reports the page's image again.
        QTest::mouseClick(m_pImage->GetApplyButton(), Qt::LeftButton);
        QCOMPARE(m_pBar->m_Messages.size(), size_t(2));
        QCOMPARE(m_pBar->m_Messages[1].lParam, reinterpret_cast<LPARAM>(source));
    }

    void browseLoadsOnlyImagesItKnows() {
        QTemporaryDir dir;
        const QString good = dir.filePath("good.png");
        QVERIFY(WriteImageFile(good, QEL_FORMAT_PNG, 3, 2, 0xFF00FF00));
        const QString jpe = dir.filePath("photo.jpe");
        QVERIFY(WriteImageFile(jpe, QEL_FORMAT_JPEG, 3, 2, 0xFF00FF00));
        const QString corrupt = dir.filePath("corrupt.png");
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before Browse opens it.
        std::ofstream(corrupt.toStdString(), std::ios::binary) << "not a picture";
        // One answer for each click on Browse, in this order: a cancelled dialog, a valid JPEG
        // with an extension that is not accepted, a known extension on a file that is no picture,
        // and a good file.
        AnswerFileDialogs({QString(), jpe, corrupt, good});
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(m_pImage->GetBrowseButton(), Qt::LeftButton);
        // None of the first three choices may report or leave an image on the page.
        QVERIFY(m_pBar->m_Messages.empty());
        QVERIFY(!m_pImage->GetImage());
        QTest::mouseClick(m_pImage->GetBrowseButton(), Qt::LeftButton);
        QCOMPARE(m_pBar->m_Messages.size(), size_t(1));
        auto* source = dynamic_cast<CFileImageSource*>(m_pImage->GetImage());
        QVERIFY(source);
        QCOMPARE(QString::fromStdString(source->GetPath()), good);
        // The bar gets the address of the source that the page now holds.
        QCOMPARE(m_pBar->m_Messages[0].lParam, reinterpret_cast<LPARAM>(source));
    }

private:
    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CRecordingBar> m_pBar;
    CBitmapFillWndEx* m_pImage = nullptr;
    CPatternFillWnd* m_pPattern = nullptr;
};

VANTORA_QTEST(ImagePagesTest)
#include "ImagePagesTest.moc"
