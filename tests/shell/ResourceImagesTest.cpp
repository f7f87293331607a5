// The program's own pictures: every command image is a picture of a known command, the
// toolbars and menus show them, the cursors have their hot spots on their marks, and the text
// bar's alignment pictures lean the way they say.
#include "ShellTestSupport.h"

#include "animation/ui/AnimationViewBar.h"
#include "animation/ui/FramesListFrameWnd.h"
#include "animation/ui/FramesListIcons.h"
#include "common/QtTestRegistry.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/ResourceImages.h"

#include <QDirIterator>
#include <QMenuBar>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>

namespace {

// Draws the program's SVG pictures into small transparent images and judges them by their alpha,
// so a picture that is missing, blank or off its place fails without stored reference images.
// Render makes the image; OpaquePixels then tells whether enough of it is drawn, and InkCentreX
// tells where the drawing lies. The tests run these on files of the resource folders, or compare
// what a toolbar, cursor or pixmap holds with the resource itself. Pictures are compared at one
// size on both sides, since scaling changes the pixels.
QImage Render(const QString& path, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and leftover alpha would be counted as ink.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&image);
    // Without a target rectangle the picture is scaled to fill the whole image, whatever size the
    // SVG states.
    renderer.render(&painter);
    // The painter has to let go of the image before it is returned, because locals are destroyed
    // only after the return value is made.
    painter.end();
    return image;
}

// Counts the pixels more than half covered: alpha 129 counts and 128 does not, so faint smoothed
// edges add nothing.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

// The mean column of the ink, weighted by coverage.
double InkCentreX(const QImage& image) {
    double sum = 0, weight = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // Half is added to measure from the middle of the pixel: equal ink in columns 7 and 8
            // gives (7.5 + 8.5) / 2 = 8, the exact middle of a 16-pixel picture.
            sum += alpha * (x + 0.5);
            weight += alpha;
        }
    // An empty image gives -1, which would pass for leaning left, so callers check for ink first.
    return weight > 0 ? sum / weight : -1;
}

} // namespace

class ResourceImagesTest : public QObject {
    Q_OBJECT
private slots:
    void everyCommandImageDrawsAKnownCommand() {
        // The folder is listed at run time, so a picture added to it is tested without a change
        // here.
        QDirIterator pictures(QStringLiteral(":/commands"));
        int count = 0;
        while (pictures.hasNext()) {
            const QString path = pictures.next();
            bool isNumber = false;
            const UINT id = QFileInfo(path).baseName().toUInt(&isNumber);
            // A command of the menus, or a tool of the paint toolbar.
            const UINT tools[] = {ID_SELECT_TOOL, ID_POLYGON_TOOL, ID_ADD_TEXT_OBJECT,
                                  ID_ZOOM_IN,     ID_ZOOM_OUT,     ID_ACTUAL_SIZE};
            // The number is checked first, because toUInt gives 0 for a name that is not one.
            QVERIFY2(isNumber && (FindCommandText(id) ||
                                  std::count(std::begin(tools), std::end(tools), id)),
                     qPrintable(path));
            QVERIFY2(QSvgRenderer(path).isValid(), qPrintable(path));
            // Legible at the menus' size too.
            QVERIFY2(OpaquePixels(Render(path, 16)) >= 16, qPrintable(path));
            ++count;
        }
        // An empty or missing folder would skip the loop and pass without this.
        QVERIFY(count > 0);
    }

    void toolbarsAndMenusShowTheProgramsPictures() {
        // Declared before the session so that it is destroyed after it: the program shuts down
        // while its settings folder still exists.
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        CMainFrame* frame = session.Frame();
        CCommandRouter& router = frame->GetRouter();

        struct Bar {
            QToolBar* bar;
            int size;
            std::vector<UINT> ids;
        };
        const Bar bars[] = {
            {frame->GetToolBar(),
             24,
             {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_CUT,
              ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_CLEAR, ID_CONTEXT_HELP}},
            {frame->GetFramesBar()->GetFramesListFrame()->GetFrameToolBar(),
             20,
             {ID_ADD_FRAME, ID_ADD_FRAMES_FROM_FILES, ID_DUPLICATE_FRAMES, ID_DELETE_FRAMES,
              ID_REVERSE_ORDER, ID_MOVE_TO_FIRST_FRAME, ID_MOVE_TO_LAST_FRAME,
              ID_MOVE_TO_PREVIOUS_FRAME, ID_MOVE_TO_NEXT_FRAME, ID_MOVE_FORWARD}},
        };
        for (const Bar& bar : bars) {
            for (UINT id : bar.ids) {
                QAction* action = router.Action(id);
                QVERIFY2(bar.bar->actions().contains(action), qPrintable(action->text()));
                const QImage shown = action->icon().pixmap(bar.size, bar.size).toImage();
                // The bar is more than one pixel's worth per column: at size 24 at least 25 opaque
                // pixels, which an empty icon cannot reach.
                QVERIFY2(OpaquePixels(shown) > bar.size, qPrintable(action->text()));
                // The resource's picture, not one drawn in code.
                const QIcon own(QStringLiteral(":/commands/%1.svg").arg(id));
                // Both sides go through QIcon at the same size, so equal sources give equal
                // pixels.
                QVERIFY2(shown == own.pixmap(bar.size, bar.size).toImage(),
                         qPrintable(action->text()));
            }
        }

        // A menu item is its command's action, picture included.
        QMenu* edit = frame->menuBar()->actions().at(1)->menu();
        QVERIFY(edit->actions().contains(router.Action(ID_EDIT_UNDO)));

        // The window and the desktop entry go by the same name.
        QVERIFY(!QApplication::windowIcon().isNull());
        // The desktop file is looked up in the source tree, which must therefore be present when
        // the test runs.
        QVERIFY(QFileInfo::exists(QStringLiteral(VANTORA_SOURCE_DIR "/res/desktop/") +
                                  QGuiApplication::desktopFileName() + ".desktop"));
    }

    void cursorsHaveTheirHotSpotsOnTheirMarks_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QPoint>("hotSpot");
        QTest::newRow("pick colour") << kPickColorCursorId << QPoint(3, 28);
        QTest::newRow("draw") << kDrawCursorId << QPoint(15, 15);
        QTest::newRow("point") << kPointCursorId << QPoint(15, 15);
        QTest::newRow("rotate") << kRotateCursorId << QPoint(15, 15);
    }

    void cursorsHaveTheirHotSpotsOnTheirMarks() {
        QFETCH(int, id);
        QFETCH(QPoint, hotSpot);
        const QCursor cursor = ResourceCursor(id);
        // A cursor made from a picture reports this shape; a standard cursor used in its place
        // would fail here.
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.hotSpot(), hotSpot);
        const QImage image = cursor.pixmap().toImage();
        // The size is settled before pixels are read, as the points below lie inside only a
        // picture of 32 by 32.
        QCOMPARE(image.size(), QSize(32, 32));
        QCOMPARE(qAlpha(image.pixel(hotSpot)), 255);
        // A mark with room around it, not a filled square.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(31, 0)), 0);
    }

    void knobAndClockComeFromTheResources() {
        const QImage knob = ResourceIcon(kRotateKnobIconId, QSize(8, 8)).toImage();
        const QColor centre = knob.pixelColor(4, 4);
        QCOMPARE(centre.alpha(), 255);
        // Each channel may be off by up to 7 from (0, 64, 191), which leaves room for rounding
        // when the picture is scaled.
        QVERIFY(qAbs(centre.red() - 0) < 8 && qAbs(centre.green() - 64) < 8 &&
                qAbs(centre.blue() - 191) < 8);
        QCOMPARE(ClockPixmap().toImage(), Render(":/bitmaps/130.svg", 16));
    }

    void textBarAlignmentPicturesLeanTheirWay() {
        for (int index : {0, 1, 3, 4, 5})
            QVERIFY2(OpaquePixels(Render(QStringLiteral(":/textbar/%1.svg").arg(index), 16)) > 16,
                     qPrintable(QString::number(index)));
        const double left = InkCentreX(Render(":/textbar/3.svg", 16));
        const double centre = InkCentreX(Render(":/textbar/4.svg", 16));
        const double right = InkCentreX(Render(":/textbar/5.svg", 16));
        // The middle of a 16-pixel picture is 8: left and right must lean more than half a pixel
        // from it, and the centred one may stray less than a quarter.
        QVERIFY2(left < 7.5 && qAbs(centre - 8) < 0.25 && right > 8.5,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(left).arg(centre).arg(right)));
    }
};

VANTORA_QTEST(ResourceImagesTest)
#include "ResourceImagesTest.moc"
