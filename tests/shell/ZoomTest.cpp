// The scroll view's banner placement, the banner views' backdrop when scrolled, and the zoom
// commands of the main window.
#include "ShellTestSupport.h"

#include "animation/ui/EffectsFrameWnd.h"
#include "animation/ui/EffectsRenderView.h"
#include "common/QtTestRegistry.h"
#include "shell/EditBannerView.h"
#include "shell/VantoraView.h"
#include "widgets/CommandIds.h"
#include "widgets/OriginalView.h"

#include <QAction>
#include <QScrollBar>
#include <QTabBar>

// Qt Test calls the private slots; one ending in _data fills the table for the test of the same
// name, which then runs once per row. The tests share no members, so one can run without the
// others.
class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    // A banner that fits is centred; one that does not starts at 2, and the scroll range leaves 2
    // pixels on both sides of it. At zoom 8 the 100 pixels become 800: right is 2 + 800 = 802 and
    // the maximum 800 + 4 - 300 = 504.
    void theBannerLiesCentredOrAtTheMargin_data() {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("bannerWidth");
        QTest::addColumn<int>("viewportWidth");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("scrollMaximum");
        QTest::newRow("actual size, centred") << 1 << 100 << 300 << 100 << 200 << 0;
        // 100 / 3 truncates to 33 and (301 - 33) / 2 is 134, so the right edge is 134 + 33 = 167.
        // Rounding up to 34 would put the left edge at 133.
        QTest::newRow("a third truncates") << -3 << 100 << 301 << 134 << 167 << 0;
        QTest::newRow("8x wider than the view") << 8 << 100 << 300 << 2 << 802 << 504;
        // The banner alone would fit, 100 in 101, but not with its margins: 100 + 4 - 101 leaves 3
        // to scroll.
        QTest::newRow("just too wide") << 1 << 100 << 101 << 2 << 102 << 3;
    }
    void theBannerLiesCentredOrAtTheMargin() {
        QFETCH(int, zoom);
        QFETCH(int, bannerWidth);
        QFETCH(int, viewportWidth);
        // Declared ahead of the view, so it outlives it. The view is not handed the document and
        // has to find it by itself.
        CVantoraDoc doc;
        doc.m_nWidth = bannerWidth;
        doc.m_nHeight = 10;
        COriginalView view;
        // Fixed policies keep the bars from coming and going with the zoom, which would change the
        // viewport size the row asks for.
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.show();
        // What the view's edges take from its width; added back below so that the viewport, not
        // the widget, gets the row's width.
        const int frame = view.width() - view.viewport()->width();
        view.resize(viewportWidth + frame, 200);
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.viewport()->width(), viewportWidth);
        QVERIFY(view.SetZoom(zoom));
        // QTEST reads the column as the type of the actual value, and the columns hold int, hence
        // the cast.
        QTEST(int(view.GetBannerRect().left), "left");
        QTEST(int(view.GetBannerRect().right), "right");
        QTEST(view.horizontalScrollBar()->maximum(), "scrollMaximum");
        // A negative code is a divisor: -3 stands for the factor 1/3.
        QCOMPARE(view.GetZoomFactor(), zoom > 0 ? double(zoom) : 1.0 / -zoom);
    }

    void zoomCodesOutsideTheRangeAreRefused() {
        COriginalView view;
        // A valid code first, so that the last check can tell a refused code from one that reset
        // the zoom.
        QVERIFY(view.SetZoom(-8));
        // 9 and -9 lie just past the ends. -1 would be actual size a second time, which has the
        // code 1.
        for (int zoom : {0, -1, 9, -9, 100})
            QVERIFY2(!view.SetZoom(zoom), qPrintable(QString::number(zoom)));
        QCOMPARE(view.GetZoom(), -8);
    }

    void withoutADocumentNothingChanges() {
        // A precondition: with a current document the calls below would have something to measure.
        QVERIFY(!GetCurrentDoc());
        COriginalView view;
        view.resize(200, 100);
        QVERIFY(!view.UpdateScrollSizes());
        QVERIFY(!view.UpdateImageRect());
        const RECT& banner = view.GetBannerRect();
        QCOMPARE(banner.left, 0);
        QCOMPARE(banner.right, 0);
    }

    // Both banner views lay their hatch from the scroll origin: scrolled, the margin shows the
    // same pixels moved, so a strip painted anew joins what the scroll moved.
    void theBackdropFollowsTheScroll_data() {
        QTest::addColumn<int>("tab");
        QTest::newRow("Compose") << 0;
        QTest::newRow("Effects") << 1;
    }
    void theBackdropFollowsTheScroll() {
        QFETCH(int, tab);
        CTempSettings settings;
        CShellSession session;
        CMessageBoxAnswerer boxes;
        CVantoraDoc* doc = session.Doc();
        doc->m_nWidth = 4000; // wider than the view, far lower
        doc->m_nHeight = 20;
        doc->FitBackgroundToBanner();
        CVantoraView* mainView = session.Frame()->GetMainView();
        QTabBar* tabs = mainView->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        // Sent after the size was changed and the tab chosen, so that the view measured below has
        // the new banner.
        doc->UpdateAllViews(nullptr, kHintFrames, doc->GetFrame(0));
        COriginalView* view =
            tab == 0
                ? static_cast<COriginalView*>(dynamic_cast<CEditBannerView*>(doc->GetEditView()))
                : mainView->GetEffectsFrame()->GetRenderView();
        QScrollBar* bar = view->horizontalScrollBar();
        // A smaller range would clamp the scroll to less than 3, and the comparison by 3 pixels
        // would fail for the wrong reason.
        QVERIFY(bar->maximum() > 3);
        const QImage before = view->viewport()->grab().toImage();
        bar->setValue(3);
        const QImage after = view->viewport()->grab().toImage();
        const int above = view->GetBannerRect().top - 2; // the rows above the banner's frame
        // With no rows above the banner the loop below would compare nothing and still pass.
        QVERIFY(above >= 8);
        // Scrolled by 3, column 10 must show what column 13 showed before. The last three columns
        // are newly exposed and have no earlier pixel to compare with.
        for (int y = 0; y < above; ++y)
            for (int x = 0; x + 3 < before.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x + 3, y))
                    QFAIL(qPrintable(QStringLiteral("differs at %1, %2").arg(x).arg(y)));
    }

    void zoomCommandsActOnTheActiveTabsView() {
        CTempSettings settings;
        CShellSession session;
        // The new banner's frame has no objects: the Effects tab says so.
        CMessageBoxAnswerer boxes;
        CCommandRouter& router = session.Router();
        CVantoraView* mainView = session.Frame()->GetMainView();
        auto* editView = dynamic_cast<CEditBannerView*>(session.Doc()->GetEditView());
        CEffectsRenderView* effectsView = mainView->GetEffectsFrame()->GetRenderView();
        QVERIFY(editView && effectsView);

        const UINT twoTimes = ID_ZOOM_IN_2X;
        const UINT half = ID_ZOOM_OUT_2X;
        // The trigger runs the command at once and the router then refreshes its actions, so zoom
        // and check marks can be read on the next lines.
        router.Action(twoTimes)->trigger();
        QCOMPARE(editView->GetZoom(), 2);
        QVERIFY(router.Action(twoTimes)->isChecked());
        QVERIFY(!router.Action(ID_ZOOM_ACTUAL_SIZE)->isChecked());
        router.Action(half)->trigger();
        QCOMPARE(editView->GetZoom(), -2);
        QVERIFY(router.Action(half)->isChecked());
        QVERIFY(!router.Action(twoTimes)->isChecked());
        router.Action(ID_ZOOM_OUT_8X)->trigger();
        QCOMPARE(editView->GetZoom(), -8);
        router.Action(ID_ZOOM_IN_8X)->trigger();
        QCOMPARE(editView->GetZoom(), 8);
        router.Action(ID_ZOOM_ACTUAL_SIZE)->trigger();
        QCOMPARE(editView->GetZoom(), 1);
        QVERIFY(router.Action(ID_ZOOM_ACTUAL_SIZE)->isChecked());

        QTabBar* tabs = mainView->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        // The ids run on without a gap, so the one after 2x is 3x. The edit view must keep its 1.
        router.Action(ID_ZOOM_IN_2X + 1)->trigger();
        QCOMPARE(effectsView->GetZoom(), 3);
        QCOMPARE(editView->GetZoom(), 1);
        QVERIFY(router.Action(ID_ZOOM_IN_2X + 1)->isChecked());

        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
        // The 15 zoom ids are consecutive. An existing action shows the state last applied to it,
        // so the tab change must have led to an update by now.
        for (UINT id = ID_ZOOM_ACTUAL_SIZE; id <= ID_ZOOM_OUT_8X; ++id)
            QVERIFY2(!router.Action(id)->isEnabled(), qPrintable(QString::number(id)));
        // Execute asks the update handler again and returns false for a disabled command before a
        // handler runs.
        QVERIFY(!router.Execute(ID_ZOOM_IN_2X));
        QCOMPARE(effectsView->GetZoom(), 3);
    }
};

VANTORA_QTEST(ZoomTest)
#include "ZoomTest.moc"
