// Long jobs in the running program: input held back while one runs, failures thrown again to
// the caller and the progress moving meanwhile.
#include "EditViewSupport.h"

#include "common/QtTestRegistry.h"
#include "platform/LongJob.h"
#include "shell/ProgressStatusBar.h"

#include <QElapsedTimer>
#include <QProgressBar>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Waits on the calling thread until the flag is set; false after ten seconds.
bool WaitFor(const std::atomic<bool>& flag) {
    QElapsedTimer clock;
    clock.start();
    while (!flag) {
        if (clock.elapsed() > 10000)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A job that lasts until the flag is set: a worker just waits, work in place keeps reporting
// progress so that the window gets its event passes.
void RunUntil(EJobThread where, const std::atomic<bool>& flag) {
    RunLongJob(where, [&] {
        if (where == EJobThread::kWorker) {
            WaitFor(flag);
            return;
        }
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; !flag && clock.elapsed() < 10000; ++i) {
            GetProgressDisplay()->SetPos(i % 100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

// Where the box is, whether it is still on the frame, and the undo steps.
struct SBoxState {
    int x = 0, y = 0;
    bool onFrame = false;
    int steps = 0;
    bool operator==(const SBoxState&) const = default;
};

SBoxState StateOf(CEditViewSession& s, CObjItem* box) {
    return {box->m_nX, box->m_nY, s.Frame()->m_ObjList.Contains(box), s.UndoCount()};
}

// A drag of the box and a key that nudges it.
void EditTheBox(CEditViewSession& s) {
    s.Drag(s.ClientOf(30, 30), s.ClientOf(50, 40));
    QTest::keyClick(s.View(), Qt::Key_Right);
}

} // namespace

Q_DECLARE_METATYPE(EJobThread)

class LongJobTest : public QObject {
    Q_OBJECT
private slots:
    void inputDuringAJobDoesNotReachTheDocument_data() {
        QTest::addColumn<EJobThread>("where");
        QTest::newRow("worker") << EJobThread::kWorker;
        QTest::newRow("in place") << EJobThread::kCaller;
    }
    void inputDuringAJobDoesNotReachTheDocument() {
        QFETCH(EJobThread, where);
        CEditViewSession s;
        CObjItem* box = s.AddBox(20, 20, 40, 30);
        s.Frame()->m_SelList.AddTail(box);
        const SBoxState before = StateOf(s, box);

        std::atomic<bool> sent = false;
        SBoxState during;
        bool running = false;
        QTimer::singleShot(0, [&] {
            running = IsLongJobRunning();
            EditTheBox(s);
            during = StateOf(s, box);
            sent = true;
        });
        RunUntil(where, sent);
        QVERIFY(sent);
        QVERIFY(running);
        QVERIFY(!IsLongJobRunning());
        QVERIFY(during == before);
        QVERIFY(StateOf(s, box) == before);

        // The same input once the job is over changes the banner.
        EditTheBox(s);
        QCOMPARE(box->m_nX, 40 + s.Session().App().m_nArrowStepX);
        QCOMPARE(box->m_nY, 30);
        QVERIFY(s.UndoCount() > 0);
    }

    void aJobsFailureReachesTheCaller_data() {
        QTest::addColumn<EJobThread>("where");
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("worker") << EJobThread::kWorker << true;
        QTest::newRow("in place") << EJobThread::kCaller << false;
    }
    void aJobsFailureReachesTheCaller() {
        QFETCH(EJobThread, where);
        QFETCH(bool, elsewhere);
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        std::thread::id ranOn;
        QString caught;
        try {
            RunLongJob(where, [&] {
                ranOn = std::this_thread::get_id();
                throw std::runtime_error("disk full");
            });
        } catch (const std::runtime_error& error) {
            caught = QString::fromUtf8(error.what());
        }
        QCOMPARE(caught, QStringLiteral("disk full"));
        QCOMPARE(ranOn != std::this_thread::get_id(), elsewhere);
        QVERIFY(!IsLongJobRunning());
    }

    // A worker's positions reach the status bar while the worker still runs.
    void theProgressMovesWhileAWorkerRuns() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        CProgressStatusBar* bar = session.Frame()->GetStatusBar();
        std::atomic<int> seen = -1;
        QStringList captions;
        QTimer watch;
        watch.setInterval(2);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!bar->IsProgressActive())
                return;
            if (captions.isEmpty() || captions.back() != bar->GetPaneText())
                captions << bar->GetPaneText();
            seen = bar->m_wndProgress->isVisible() ? bar->m_wndProgress->value() : -1;
        });
        watch.start();
        std::vector<int> reached;
        RunLongJob(EJobThread::kWorker, [&] {
            IProgressDisplay* display = GetProgressDisplay();
            display->SetRange(0, 4);
            display->Begin("Counting");
            for (int pos = 1; pos <= 4; ++pos) {
                display->SetPos(pos);
                // Seen by the window's thread, or given up on after ten seconds.
                QElapsedTimer clock;
                clock.start();
                while (seen != pos && clock.elapsed() < 10000)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (seen == pos)
                    reached.push_back(pos);
            }
            display->End();
        });
        QCOMPARE(reached, (std::vector<int>{1, 2, 3, 4}));
        QCOMPARE(captions, QStringList{"Counting"});
        QVERIFY(!bar->IsProgressActive());
    }

    // Work in place gives the window event passes at its progress updates.
    void workInPlaceLetsTimersRunAtItsProgress() {
        CTempSettings settings;
        CShellSession session;
        QVERIFY(session.Started());
        int ticks = 0;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start();
        std::atomic<bool> done = false;
        QTimer::singleShot(300, [&] { done = true; });
        RunUntil(EJobThread::kCaller, done);
        QVERIFY(done);
        QVERIFY(ticks >= 5);
    }
};

VANTORA_QTEST(LongJobTest)
#include "LongJobTest.moc"
