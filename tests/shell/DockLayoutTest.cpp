// The docked bars of the main window: the sizes they keep while the window changes size, and
// the room the Preset Objects bar gives its thumbnails and page titles.
#include "ShellTestSupport.h"

#include "GalleryTestSupport.h"

#include "animation/ui/AnimationViewBar.h"
#include "common/QtTestRegistry.h"
#include "properties/EditPropertiesBar.h"
#include "shell/ObjectsOutlookPanes.h"
#include "shell/PresetedObjectsBar.h"

#include <QDockWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>

#include <algorithm>

namespace {

// Width of the side bars, height of the bottom one.
QList<int> BarSizes(CMainFrame* frame) {
    return {frame->GetFramesBar()->width(), frame->GetPresetObjectsBar()->width(),
            frame->GetPropertiesBar()->height()};
}

// Resizes the window, no smaller than it can be, and lets it lay out.
void ResizeWindow(CMainFrame* frame, QSize size) {
    frame->resize(size);
    QTRY_COMPARE(frame->size(), size.expandedTo(frame->minimumSizeHint()));
    SettleLayouts();
}

} // namespace

class DockLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QVERIFY(m_Program.Start());
        CMainFrame* frame = m_Program->Frame();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        frame->showNormal();
        ResizeWindow(frame, QSize(1280, 900));
    }
    void cleanup() { m_Program.Stop(); }

    // Sizes the user gives the bars at full size (none: as they start), and the sizes they are
    // back at after the window was made as small as it goes and full size again.
    void barsGetTheirSizesBackAfterASmallWindow_data() {
        QTest::addColumn<QList<int>>("given");
        QTest::addColumn<QList<int>>("expected");
        const QList<int> start{172, -1, 350}; // -1: the preset bar's preferred width
        QTest::newRow("as they start") << QList<int>{} << start;
        QTest::newRow("as the user made them")
            << QList<int>{240, 260, 420} << QList<int>{240, 260, 420};
        QTest::newRow("smaller than their content needs") << QList<int>{130, 120, 150} << start;
    }
    void barsGetTheirSizesBackAfterASmallWindow() {
        QFETCH(QList<int>, given);
        QFETCH(QList<int>, expected);
        CMainFrame* frame = m_Program->Frame();
        const int presetsWidth = std::max(180, frame->GetPresetObjectsBar()->GetPreferredWidth());
        std::replace(expected.begin(), expected.end(), -1, presetsWidth);
        if (!given.isEmpty()) {
            // As a drag of the splitters does it: the window keeps its size.
            frame->resizeDocks({frame->GetFramesBar(), frame->GetPresetObjectsBar()},
                               {given[0], given[1]}, Qt::Horizontal);
            frame->resizeDocks({frame->GetPropertiesBar()}, {given[2]}, Qt::Vertical);
            QTRY_COMPARE(BarSizes(frame), given);
        }
        ResizeWindow(frame, QSize(300, 200));
        const QList<int> squeezed = BarSizes(frame);
        QVERIFY2(squeezed != expected, "the small window squeezes the bars");
        ResizeWindow(frame, QSize(1280, 900));
        QCOMPARE(BarSizes(frame), expected);
        // Back from small to a size in between that has room for them.
        ResizeWindow(frame, QSize(300, 200));
        ResizeWindow(frame, QSize(1200, 880));
        QCOMPARE(BarSizes(frame), expected);
    }

    // At the starting layout each of the banner's property pages shows whole, with no scroll
    // bar.
    void theBannerPagesFitTheStartingLayout() {
        QTabWidget* tabs = m_Program->Frame()->GetPropertiesBar()->GetTabs();
        QCOMPARE(tabs->tabText(0), QStringLiteral("Size"));
        for (int tab = 0; tab < tabs->count(); ++tab) {
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(tab).center());
            QTRY_COMPARE(tabs->currentIndex(), tab);
            auto* page = qobject_cast<QScrollArea*>(tabs->currentWidget());
            QVERIFY(page);
            SettleLayouts();
            QVERIFY2(!page->horizontalScrollBar()->isVisible(), qPrintable(tabs->tabText(tab)));
            QVERIFY2(!page->verticalScrollBar()->isVisible(), qPrintable(tabs->tabText(tab)));
        }
    }

    // At its starting width the bar shows every thumbnail of every page whole.
    void presetThumbnailsFitTheBar() {
        gallerytest::CTestLibrary library;
        CPresetedObjectsBar* bar = m_Program->Frame()->GetPresetObjectsBar();
        QToolBox* box = bar->GetToolBox();
        for (int page = 0; page < box->count(); ++page) {
            gallerytest::ClickPageButton(box, page);
            QTRY_COMPARE(bar->GetLoadedPage(), page);
            CBaseObjectsOutlookPane* pane = bar->GetPage(page);
            QTRY_VERIFY(pane->isVisible() && pane->GetCount() > 0);
            SettleLayouts();
            QVERIFY2(!pane->horizontalScrollBar()->isVisible(), qPrintable(box->itemText(page)));
            for (int i = 0; i < pane->GetCount(); ++i) {
                const QToolButton* button = pane->GetButton(i);
                const QRect inView(button->mapTo(pane->viewport(), QPoint(0, 0)), button->size());
                QVERIFY2(inView.left() >= 0 && inView.right() < pane->viewport()->width(),
                         qPrintable(QStringLiteral("%1, thumbnail %2: %3..%4 of %5")
                                        .arg(box->itemText(page))
                                        .arg(i)
                                        .arg(inView.left())
                                        .arg(inView.right())
                                        .arg(pane->viewport()->width())));
            }
        }
    }

    // A page title too long for the bar shows in full as a tooltip, and only then.
    void shortenedPageTitlesShowInFullAsTooltips() {
        CMainFrame* frame = m_Program->Frame();
        QToolBox* box = frame->GetPresetObjectsBar()->GetToolBox();
        const auto tips = [box] {
            QStringList tips;
            for (int page = 0; page < box->count(); ++page)
                tips << box->itemToolTip(page);
            return tips;
        };
        const QStringList narrow{"", "", "Background1 (468 X 60) ", "Background2 (468 X 60) "};
        const std::pair<int, QStringList> widths[] = {{160, narrow}, {400, {"", "", "", ""}}};
        for (const auto& [width, expected] : widths) {
            frame->resizeDocks({frame->GetPresetObjectsBar()}, {width}, Qt::Horizontal);
            QTRY_COMPARE(frame->GetPresetObjectsBar()->width(), width);
            QCOMPARE(tips(), expected);
        }
    }

private:
    CFreshProgram m_Program;
};

VANTORA_QTEST(DockLayoutTest)
#include "DockLayoutTest.moc"
