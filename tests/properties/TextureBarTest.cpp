// The bevel and texture bar: bevel settings and textures as undo steps, the wheels, the
// texture sheet, Browse and the preview.
#include "PaintTestSupport.h"

#include "common/FullDisk.h"
#include "common/QtTestRegistry.h"
#include "model/image/ImageSource.h"
#include "properties/PresetPatternWnd.h"
#include "properties/TextureDlgBar.h"
#include "qel/controls/QelAngleWnd.h"
#include "qel/controls/QelDigitalEdit.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Clicks near the left edge, on the box itself: QtTest's default is the widget's centre, which can
// lie beyond a short label, where a check box ignores clicks. A click also runs the bar's
// handling, while the tests use setChecked() to change the tick alone.
void ClickCheck(QCheckBox* check) {
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
}

} // namespace

// Drives the bar as a user would, with clicks, typing and drags, and then compares three things:
// the element's fields, the controls and the undo history. Where a test writes to the element
// directly, it calls UpdateFromObject() afterwards, since the bar does not follow such a change by
// itself, and no undo step arises.
class TextureBarTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_pSession = std::make_unique<CPaintSession>();
        m_pBar = std::make_unique<CTextureDlgBarEx>();
        m_pSession->View().m_pBar = m_pBar.get();
        // The preview tests compare fixed pixel positions, so the bar needs the same size in every
        // run.
        m_pBar->resize(m_pBar->minimumSize());
        m_pBar->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pBar.get()));
        m_pItem = std::make_unique<CHeld<CObjItem>>(m_pSession->Place(NewShapeItem(40, 30)));
        // The bar edits the current item, so this is set along with the item handed to
        // UpdateFromObject(). Setting just one would let the controls show one object and change
        // another.
        g_pCurrentObjItem = m_pItem->get();
        m_pBar->UpdateFromObject(m_pItem->get());
    }
    void cleanup() {
        // The view holds a plain pointer to the bar and must let go of it before the bar is
        // destroyed. In the same way the global is cleared before the item is released, and the
        // session goes last because the others work with its document and view.
        m_pSession->View().m_pBar = nullptr;
        m_pBar.reset();
        g_pCurrentObjItem = nullptr;
        m_pItem.reset();
        m_pSession.reset();
    }

    void bevelSettingsAreStepsOfTheirOwn() {
        CElementBase* element = ShapeOfItem(m_pItem->get());
        QVERIFY(!m_pBar->GetAzimuthEdit()->isEnabled()); // the bevel is off
        ClickCheck(m_pBar->GetBevelCheck());
        QCOMPARE(element->m_nBevelOn, 1);
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Enable/Disable Bevel"));
        QVERIFY(m_pBar->GetAzimuthEdit()->isEnabled());
        QVERIFY(MatchesFreshRender(m_pItem->get()));

        // Entering a value that is already set must not fill the history: the count stays at the
        // one step made by ticking the bevel.
        TypeInto(m_pBar->GetAzimuthEdit(), "45"); // the azimuth it has: no step
        QCOMPARE(m_pSession->UndoCount(), 1);
        TypeInto(m_pBar->GetAzimuthEdit(), "200");
        QCOMPARE(element->m_nBevelAzimuth, 200);
        // Edit and wheel show the same setting, so a typed value has to turn the wheel too.
        QCOMPARE(m_pBar->GetAzimuthWheel()->GetAngle(), 200.0);
        TypeInto(m_pBar->GetWidthEdit(), "30"); // pulled into 2..10
        QCOMPARE(element->m_nBevelWidth, 10);
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Width"));
        QVERIFY(MatchesFreshRender(m_pItem->get()));
        // The history holds bevel, azimuth and width, in that order. Two undos take back the width
        // and then the azimuth, leaving the bevel on and the azimuth at 45, with the azimuth as
        // the next step to redo.
        m_pSession->Doc().OnEditUndo();
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(element->m_nBevelAzimuth, 45);
        QCOMPARE(m_pSession->RedoText(), std::string("Redo Modify Azimuth"));
        m_pSession->Doc().OnEditRedo();
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Azimuth"));
        QVERIFY(MatchesFreshRender(m_pItem->get()));
    }

    void uncheckingAnOffBevelOnlyDisablesTheControls() {
        // Ticks the box without touching the element, whose bevel stays off. The click then
        // unticks it, which asks for the state the element already has, so the controls are
        // disabled but no step is recorded.
        m_pBar->GetBevelCheck()->setChecked(true);
        ClickCheck(m_pBar->GetBevelCheck());
        QCOMPARE(m_pSession->UndoCount(), 0);
        QVERIFY(!m_pBar->GetAzimuthEdit()->isEnabled());
        QVERIFY(!m_pBar->GetElevationWheel()->isEnabled());
        QVERIFY(!m_pBar->GetWidthEdit()->isEnabled());
    }

    void elevationWheelIsOneStepOnRelease() {
        // Switched on directly so that the wheel is enabled while the history is still empty.
        ShapeOfItem(m_pItem->get())->m_nBevelOn = 1;
        m_pBar->UpdateFromObject(m_pItem->get());
        CQelAngleWnd* wheel = m_pBar->GetElevationWheel();
        const QPoint centre(wheel->width() / 2, wheel->height() / 2);
        QTest::mousePress(wheel, Qt::LeftButton, {}, centre + QPoint(15, 0));
        // Widget y grows downwards, so (0, -15) is straight above the centre, which the wheel
        // reads as 90 degrees. During the drag only the edit follows; the step is recorded on
        // release, so a long drag does not leave one step per mouse move.
        QTest::mouseMove(wheel, centre + QPoint(0, -15));
        QCOMPARE(m_pBar->GetElevationEdit()->GetPos(), 90);
        QCOMPARE(m_pSession->UndoCount(), 0);
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, centre + QPoint(0, -15));
        QCOMPARE(ShapeOfItem(m_pItem->get())->m_nBevelElevation, 90);
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Elevation"));
    }

    void textureFromTheSheet() {
        CPresetPatternWnd* grid = m_pBar->GetTextureSheet()->GetGrid(0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        CElementBase* element = ShapeOfItem(m_pItem->get());
        auto* texture = dynamic_cast<CResImageSource*>(element->GetTexture());
        QVERIFY(texture);
        QCOMPARE(texture->GetImageNumber(), 200);
        // Bar and element must refer to the very same source, not to two equal ones.
        QCOMPARE(m_pBar->GetTexture(), texture);
        QVERIFY(m_pBar->GetTextureCheck()->isChecked());
        QCOMPARE(m_pSession->UndoText(), std::string("Undo Modify Texture"));
        QVERIFY(MatchesFreshRender(m_pItem->get()));

        // The texture it has: no step, but the box is ticked.
        m_pBar->GetTextureCheck()->setChecked(false);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(m_pSession->UndoCount(), 1);
        QVERIFY(m_pBar->GetTextureCheck()->isChecked());

        ClickCheck(m_pBar->GetTextureCheck()); // unticked: the texture goes
        // Unticking is a change of its own and can be undone, hence the second step.
        QCOMPARE(element->GetTexture(), nullptr);
        QCOMPARE(m_pSession->UndoCount(), 2);
        ClickCheck(m_pBar->GetTextureCheck()); // ticked: the sheet's second texture
        // Ticking without picking takes the sheet's entry at index 1, so after 200 for the first
        // cell this is 201.
        QCOMPARE(dynamic_cast<CResImageSource*>(element->GetTexture())->GetImageNumber(), 201);
        m_pSession->Doc().OnEditUndo();
        // The undo takes back just the ticking, so the element is again without a texture, as
        // after the unticking, and the box has to follow.
        QCOMPARE(element->GetTexture(), nullptr);
        QVERIFY(!m_pBar->GetTextureCheck()->isChecked());
        QVERIFY(MatchesFreshRender(m_pItem->get()));

        // On the other sheet, which alone keeps its thumbnails now, ticking takes its second.
        CPresetTabSheet* sheet = m_pBar->GetTextureSheet();
        sheet->setCurrentIndex(1);
        QVERIFY(!grid->GetSheet().GetImage());
        QVERIFY(sheet->GetGrid(1)->GetSheet().GetImage());
        // Indexes start at 0, so 1 is the second texture. The check that it differs from 201 makes
        // sure the last comparison can tell the two sheets apart.
        const int second = sheet->GetGrid(1)->GetSheet().GetResourceId(1);
        QVERIFY(second > 0 && second != 201);
        ClickCheck(m_pBar->GetTextureCheck());
        QCOMPARE(dynamic_cast<CResImageSource*>(element->GetTexture())->GetImageNumber(), second);
    }

    void textureThatCannotBeMadeChangesNothing() {
        CPresetPatternWnd* grid = m_pBar->GetTextureSheet()->GetGrid(0);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        CImageSource* texture = ShapeOfItem(m_pItem->get())->GetTexture();
        QVERIFY(texture);
        // From here on the built-in pictures cannot be loaded. The first texture was made before
        // that and stays in use.
        m_pSession->DropPacks();
        // Clicks 69 pixels further right than before, on a different texture. Clicking the one
        // already set would be no change and would not put the failure to the test.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(69 + 20, 20));
        QCOMPARE(ShapeOfItem(m_pItem->get())->GetTexture(), texture);
        QCOMPARE(m_pBar->GetTexture(), texture);
        QCOMPARE(m_pSession->UndoCount(), 1);
        // Takes the texture away behind the history's back, so that ticking has to load one and
        // fails in its turn. The box must then untick itself, as it would otherwise claim a
        // texture the element lacks.
        m_pBar->GetTextureCheck()->setChecked(false);
        ShapeOfItem(m_pItem->get())->SetTexture(nullptr);
        m_pBar->UpdateFromObject(m_pItem->get());
        ClickCheck(m_pBar->GetTextureCheck());
        QVERIFY(!m_pBar->GetTextureCheck()->isChecked());
        QCOMPARE(m_pSession->UndoCount(), 1);
        // One message for each failed attempt: the click on the sheet and the ticking.
        QCOMPARE(m_pSession->Messages(),
                 std::vector<std::string>(2, "The built-in picture cannot be loaded."));
    }

    // The sheet's thumbnails and a picked texture are made from the program's data: without a
    // usable temporary folder they are what they are with one.
    void texturesNeedNoTemporaryFolder() {
        CPresetTabSheet* sheet = m_pBar->GetTextureSheet();
        const std::vector<BYTE> cells = DibBytes(sheet->GetGrid(0)->GetSheet().GetImage());
        QTest::mouseClick(sheet->GetGrid(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        const std::vector<BYTE> texture =
            DibBytes(ShapeOfItem(m_pItem->get())->GetTexture()->GetImage());
        // Without this undo the later click would pick the texture already set, and nothing would
        // be made anew.
        m_pSession->Doc().OnEditUndo();
        QCOMPARE(ShapeOfItem(m_pItem->get())->GetTexture(), nullptr);
        // Leaving the first sheet drops its thumbnails, so that coming back forces them to be
        // drawn under the new conditions.
        sheet->setCurrentIndex(1);

        // Stays in scope to the end of the test, so everything below runs without a usable
        // temporary folder.
        CUnusableTempFolder unusable;
        QVERIFY(unusable.IsSet());
        sheet->setCurrentIndex(0); // its thumbnails drawn again
        QVERIFY(DibBytes(sheet->GetGrid(0)->GetSheet().GetImage()) == cells);
        QTest::mouseClick(sheet->GetGrid(0)->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        const CImageSource* made = ShapeOfItem(m_pItem->get())->GetTexture();
        QVERIFY(made);
        // Compared by bytes, since the texture is a newly made one and its address says nothing
        // about its picture.
        QVERIFY(DibBytes(made->GetImage()) == texture);
        QVERIFY(m_pSession->Messages().empty());
    }

    // The banner's texture from a file; the same file again is the same source: no step.
    void browsedTextureIsSharedByFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath("stone.bmp");
        QVERIFY(WriteImageFile(file, QEL_FORMAT_BMP, 60, 40, 0xFF806040));
        // One answer for each of the three clicks below. The last names a file that was never
        // written, which must leave texture and history as they are.
        AnswerFileDialogs({file, file, dir.filePath("none.jpe")});
        // With no current object the bar works on the document's background element, so the
        // texture is looked for there.
        g_pCurrentObjItem = nullptr;
        m_pBar->UpdateFromObject(nullptr);
        QTest::mouseClick(m_pBar->GetBrowseButton(), Qt::LeftButton);
        CElementBase* banner = m_pSession->Doc().GetBackgroundElement();
        auto* texture = dynamic_cast<CFileImageSource*>(banner->GetTexture());
        QVERIFY(texture);
        QCOMPARE(m_pSession->UndoCount(), 1);
        QTest::mouseClick(m_pBar->GetBrowseButton(), Qt::LeftButton);
        QTest::mouseClick(m_pBar->GetBrowseButton(), Qt::LeftButton);
        QCOMPARE(banner->GetTexture(), texture);
        QCOMPARE(m_pSession->UndoCount(), 1);
    }

    void previewFitsTheTexture_data() {
        QTest::addColumn<QSize>("texture");
        QTest::addColumn<QRect>("shown");
        // Both rows follow from an area 120 pixels wide starting at x = 200. A width of 60 fits
        // unscaled and is centred: 200 + (120 - 60) / 2 = 230. A width of 240 is halved to 120,
        // and its height from 90 to 45.
        QTest::newRow("small, centred") << QSize(60, 40) << QRect(230, 61, 60, 40);
        QTest::newRow("wide, halved") << QSize(240, 90) << QRect(200, 58, 120, 45);
    }
    void previewFitsTheTexture() {
        QFETCH(QSize, texture);
        QFETCH(QRect, shown);
        auto* source = new CFileImageSource(1, 1, "t.png");
        // release() gives the bitmap out of its smart pointer, so from here on it belongs to the
        // source and the test must not free it.
        source->SetImage(Filled32(texture.width(), texture.height(), 0xFF0000FF).release());
        ShapeOfItem(m_pItem->get())->SetTexture(source);
        m_pBar->UpdateFromObject(m_pItem->get());
        QCOMPARE(m_pBar->TexturePictureRect(), shown);
        const QImage grab = m_pBar->grab().toImage();
        QCOMPARE(grab.pixelColor(shown.topLeft()), QColor(Qt::blue));
        // QRect::bottomRight() is the last pixel inside: for 60 by 40 at (230, 61) it is (289,
        // 100). Checking both corners catches a wrong size as well as a wrong position.
        QCOMPARE(grab.pixelColor(shown.bottomRight()), QColor(Qt::blue));
        ShapeOfItem(m_pItem->get())->SetTexture(nullptr);
        m_pBar->UpdateFromObject(m_pItem->get());
        const QImage empty = m_pBar->grab().toImage();
        // Without a texture the pattern shows through. The two points are eight pixels apart on
        // one row and must fall on squares of different colour.
        QCOMPARE(empty.pixelColor(200, 36), QColor(Qt::white)); // the checkerboard
        QCOMPARE(empty.pixelColor(208, 36), QColor(0xD4, 0xD4, 0xD4));
    }

    // The preview keeps its picture over repaints and shows the next texture's once it is set.
    void previewIsComposedOncePerTexture() {
        CElementBase* element = ShapeOfItem(m_pItem->get());
        auto* wide = new CFileImageSource(1, 1, "w.png");
        wide->SetImage(Filled32(240, 90, 0xFFFF0000).release());
        element->SetTexture(wide);
        m_pBar->UpdateFromObject(m_pItem->get());
        // A QImage gets a new cacheKey() when its contents are changed or replaced, so an equal
        // key after the repaints means the picture was not composed again.
        const qint64 kept = m_pBar->TextureImage().cacheKey();
        m_pBar->repaint();
        m_pBar->repaint();
        QCOMPARE(m_pBar->TextureImage().cacheKey(), kept);
        auto* small = new CFileImageSource(1, 2, "s.png");
        small->SetImage(Filled32(60, 40, 0xFF0000FF).release());
        element->SetTexture(small);
        m_pBar->UpdateFromObject(m_pItem->get());
        const QImage grab = m_pBar->grab().toImage();
        QCOMPARE(grab.pixelColor(230, 61), QColor(Qt::blue));
        // This was the corner of the wide texture and lies outside the small one, which starts at
        // (230, 61). Red here would mean the old picture was left underneath.
        QVERIFY(grab.pixelColor(200, 58) != QColor(Qt::red)); // the wide texture has gone
        QVERIFY(m_pBar->TextureImage().cacheKey() != kept);
    }

    void withoutAnObjectTheDefaultsShow() {
        // The background has to go too, because the bar falls back on it when there is no current
        // object, and the defaults would not be reached.
        m_pSession->Doc().SetBackgroundItem(nullptr);
        g_pCurrentObjItem = nullptr;
        m_pBar->UpdateFromObject(nullptr);
        QVERIFY(!m_pBar->GetBevelCheck()->isChecked());
        QCOMPARE(m_pBar->GetAzimuthEdit()->GetPos(), 45);
        QCOMPARE(m_pBar->GetElevationEdit()->GetPos(), 45);
        QCOMPARE(m_pBar->GetWidthEdit()->GetPos(), 5);
        QVERIFY(!m_pBar->GetBrowseButton()->isEnabled());
        QCOMPARE(m_pBar->GetTexture(), nullptr);
    }

private:
    std::unique_ptr<CPaintSession> m_pSession;
    std::unique_ptr<CTextureDlgBarEx> m_pBar;
    // Keeps the item alive through each test, while g_pCurrentObjItem refers to it as a plain
    // pointer.
    std::unique_ptr<CHeld<CObjItem>> m_pItem;
};

VANTORA_QTEST(TextureBarTest)
#include "TextureBarTest.moc"
