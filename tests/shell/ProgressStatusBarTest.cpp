// The status bar's progress: texts around a progress, ranges, and a long operation that paints
// the bar while nothing else runs.
#include "shell/ProgressStatusBar.h"
#include "common/EventCounter.h"
#include "common/QtTestRegistry.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// The main window takes ownership of the bar through setStatusBar, so the pointer is valid as long
// as the window is.
struct StatusWindow {
    StatusWindow() {
        bar = new CProgressStatusBar;
        window.setStatusBar(bar);
        window.resize(500, 200);
        window.show();
        // Stored for the test to check, because a QVERIFY here would merely return from the
        // constructor and let the test run on.
        exposed = QTest::qWaitForWindowExposed(&window);
    }
    bool exposed = false;
    QMainWindow window;
    CProgressStatusBar* bar;
};

using Step = std::function<void(CProgressStatusBar&)>;

// The step keeps the pointer and not a copy of the text, and it runs long after the table is
// filled. Pass string literals or something that lives as long.
Step Begin(const char* caption) {
    return [caption](CProgressStatusBar& bar) { bar.Begin(caption); };
}
Step Pos(int pos) {
    return [pos](CProgressStatusBar& bar) { bar.SetPos(pos); };
}
Step Range(int lower, int upper) {
    return [lower, upper](CProgressStatusBar& bar) { bar.SetRange(lower, upper); };
}
Step End() {
    return [](CProgressStatusBar& bar) { bar.End(); };
}

} // namespace

// Lets a list of steps be stored in a QVariant, which test data columns need. It must stand at
// global scope and before the first use of the type as a column.
Q_DECLARE_METATYPE(QList<Step>)

class ProgressStatusBarTest : public QObject {
    Q_OBJECT
private slots:
    // Each row is a script of calls on a new bar, followed by the state it must end in. "Ready" is
    // the text the bar has before any progress.
    void textsAndBarAroundAProgress_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("barShown");
        QTest::addColumn<int>("value");
        // Begin changes the text at once, but the bar stays hidden until a position arrives.
        QTest::newRow("caption before the first position")
            << QList<Step>{Begin("Saving")} << "Saving" << false << 0;
        QTest::newRow("the first position shows the bar")
            << QList<Step>{Begin("Saving"), Pos(40)} << "Saving" << true << 40;
        QTest::newRow("an end brings the text back")
            << QList<Step>{Begin("Saving"), Pos(40), End()} << "Ready" << false << 0;
        QTest::newRow("an empty caption leaves the text")
            << QList<Step>{Begin(""), Pos(10)} << "Ready" << true << 10;
        // The text to restore is saved by the first Begin. If the second saved it again, End would
        // bring back "One".
        QTest::newRow("a second begin keeps the text to bring back")
            << QList<Step>{Begin("One"), Begin("Two"), End()} << "Ready" << false << 0;
        QTest::newRow("an end without a begin changes nothing")
            << QList<Step>{End()} << "Ready" << false << 0;
        QTest::newRow("a position without a begin changes nothing")
            << QList<Step>{Pos(50)} << "Ready" << false << 0;
        // Calls made outside a progress must leave nothing behind that would spoil the text saved
        // by the next Begin.
        QTest::newRow("positions before the begin, then an end")
            << QList<Step>{Pos(0), End(), Begin("Export"), Pos(5), End()} << "Ready" << false << 0;
        // Without a SetRange the upper limit is 100, so 250 becomes 100.
        QTest::newRow("positions clamp to the range")
            << QList<Step>{Begin("Load"), Pos(250)} << "Load" << true << 100;
        QTest::newRow("below the range")
            << QList<Step>{Begin("Load"), Range(10, 20), Pos(3)} << "Load" << true << 10;
        // A range of 5 to 5 has no width to draw, so the bar gets a range of its own and stands at
        // 1, its end, instead of at 5.
        QTest::newRow("an empty range shows a full bar")
            << QList<Step>{Begin("Load"), Range(5, 5), Pos(5)} << "Load" << true << 1;
    }
    void textsAndBarAroundAProgress() {
        QFETCH(QList<Step>, steps);
        StatusWindow w;
        QVERIFY(w.exposed);
        for (const Step& step : steps)
            step(*w.bar);
        QTEST(w.bar->GetPaneText(), "text");
        // isHidden tells whether the widget itself was hidden, regardless of whether its parents
        // are visible.
        QTEST(!w.bar->m_wndProgress->isHidden(), "barShown");
        QTEST(w.bar->m_wndProgress->value(), "value");
        // Never Qt's busy animation.
        QVERIFY(w.bar->m_wndProgress->maximum() > w.bar->m_wndProgress->minimum());
    }

    void theBarSitsBesideTheCaption() {
        StatusWindow w;
        QVERIFY(w.exposed);
        w.bar->Begin("Saving to file banner.vtb");
        w.bar->SetPos(1);
        const QRect bar = w.bar->m_wndProgress->geometry();
        // Measured against just the first part of the caption, which leaves some slack for the
        // exact spacing while still proving the bar starts to the right of the text.
        QVERIFY(bar.left() > w.bar->fontMetrics().horizontalAdvance("Saving to file"));
        QVERIFY(bar.width() > 100);
        w.bar->End();
        // With an empty caption no room is set aside for text, so the bar begins at the left edge.
        w.bar->Begin("");
        w.bar->SetPos(1);
        QVERIFY(w.bar->m_wndProgress->geometry().left() <= 1);
    }

    // A posted click and a 10 ms timer wait for the end of the operation, while every position
    // paints the bar at once.
    void aLongOperationPaintsTheBarAndRunsNothingElse() {
        StatusWindow w;
        QVERIFY(w.exposed);
        auto* button = new QPushButton(QStringLiteral("Press"), &w.window);
        w.window.setCentralWidget(button);
        button->show();
        int clicks = 0;
        int ticks = 0;
        connect(button, &QPushButton::clicked, [&] { ++clicks; });
        QTimer timer;
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Counting starts once the window is exposed, so the paints of its first appearance are
        // not meant to be part of the total.
        CEventCounter paints(w.bar->m_wndProgress, QEvent::Paint);

        timer.start();
        const QPoint centre = button->rect().center();
        // postEvent queues the event and takes ownership of it. Nothing is delivered until the
        // event loop runs, so a click during the operation would mean that SetPos had processed
        // events.
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre,
                                                            button->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre,
                                                            button->mapToGlobal(centre),
                                                            Qt::LeftButton, Qt::NoButton, {}));
        w.bar->Begin("Working");
        for (int pos = 0; pos <= 100; pos += 25) {
            // Longer than the 10 ms interval, so the timer is overdue at every position and would
            // tick if events were processed.
            QThread::msleep(15);
            w.bar->SetPos(pos);
        }
        // Positions 0, 25, 50, 75 and 100 make five calls, each of which has to paint before it
        // returns.
        QVERIFY(paints.count >= 5);
        QCOMPARE(clicks, 0);
        QCOMPARE(ticks, 0);
        w.bar->End();

        // Waiting here runs the event loop, which delivers the queued press and release as one
        // click and lets the timer tick: the input was held back, not lost.
        QTRY_COMPARE(clicks, 1);
        QTRY_VERIFY(ticks > 0);
    }
};

VANTORA_QTEST(ProgressStatusBarTest)
#include "ProgressStatusBarTest.moc"
