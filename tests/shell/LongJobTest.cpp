// Long jobs in the running program: input held back while one runs, an open read apart from the
// banner on show, failures thrown again to the caller and the progress moving meanwhile.
#include "EditViewSupport.h"

#include "common/QtTestRegistry.h"
#include "model/project/ProjectFile.h"
#include "platform/File.h"
#include "platform/LongJob.h"
#include "shell/ProgressStatusBar.h"
#include "widgets/CommandIds.h"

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

// Passes every job through the host it wraps once the gate lets it.
class CGatedHost : public ILongJobHost {
public:
    CGatedHost(ILongJobHost* inner, std::function<void()> gate)
        : m_pInner(inner), m_gate(std::move(gate)) {}
    void Run(EJobThread where, const std::function<void()>& work) override {
        m_pInner->Run(where, [&] {
            m_gate();
            work();
        });
    }
    bool IsRunning() const override { return m_pInner->IsRunning(); }

private:
    ILongJobHost* m_pInner;
    std::function<void()> m_gate;
};

// A 90 x 30 project of three empty frames.
void WriteThreeFrames(const QString& path) {
    CVantoraDoc doc{CVantoraDoc::SApart{}};
    QVERIFY(doc.CreateNewBanner(90, 30, PathGearType::Rectangle, RGB(0, 0, 255)));
    doc.m_nWidth = 90;
    doc.m_nHeight = 30;
    for (int i = 0; i < 3; ++i)
        doc.AddFrame(new CAnimFrame);
    CFile file;
    QVERIFY(file.Open(path.toStdString(), CFile::modeCreate | CFile::modeWrite));
    SaveProject(file, doc, nullptr);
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

    // The open reads into a document of its own: until it is done the window goes on showing
    // the banner it had, and input cannot change that one either.
    void anOpenReadsApartWhileTheWindowShowsTheBannerItHad() {
        CEditViewSession s;
        QTemporaryDir dir;
        const QString path = dir.filePath("three.vtb");
        WriteThreeFrames(path);
        CObjItem* box = s.AddBox(20, 20, 40, 30);
        s.Frame()->m_SelList.AddTail(box);
        CAnimFrame* shown = s.Frame();
        const SBoxState before = StateOf(s, box);

        std::atomic<bool> checked = false;
        bool keptOnShow = false;
        QString caption;
        QTimer::singleShot(0, [&] {
            EditTheBox(s);
            keptOnShow = StateOf(s, box) == before && s.Doc()->GetFrameCount() == 1 &&
                         s.Doc()->GetFrame(0) == shown && s.Frame() == shown &&
                         s.Doc()->GetTitle() == "Untitled";
            caption = s.Session().Frame()->GetStatusBar()->GetPaneText();
            checked = true;
        });
        ILongJobHost* host = GetLongJobHost();
        CGatedHost gated(host, [&] { WaitFor(checked); });
        SetLongJobHost(&gated);
        SFileAnswers answer({path});
        s.Command(ID_FILE_OPEN);
        SetLongJobHost(host);

        QVERIFY(checked);
        QVERIFY(keptOnShow);
        QCOMPARE(caption, QStringLiteral("Loading from file three.vtb"));
        QCOMPARE(s.Doc()->GetFrameCount(), 3);
        QCOMPARE(s.Doc()->m_nWidth, 90);
        QCOMPARE(s.Doc()->GetPathName(), path.toStdString());
        QCOMPARE(s.Frame(), s.Doc()->GetFrame(0));
        QCOMPARE(s.UndoCount(), 0);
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
        // The job runs until the timer has ticked five times, or gives up after ten seconds.
        int ticks = 0;
        std::atomic<bool> done = false;
        QTimer tick;
        tick.setInterval(5);
        QObject::connect(&tick, &QTimer::timeout, [&] { done = ++ticks >= 5; });
        tick.start();
        RunUntil(EJobThread::kCaller, done);
        QVERIFY2(done, qPrintable(QStringLiteral("%1 ticks").arg(ticks)));
    }
};

VANTORA_QTEST(LongJobTest)
#include "LongJobTest.moc"
