#include "shell/LongJobRunner.h"

#include "shell/InputHoldBack.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <system_error>
#include <thread>

namespace {

// Event passes of a job that runs in place: often enough for the window to keep up, rarely
// enough to leave the job its time.
constexpr qint64 kPassIntervalMs = 30;

} // namespace

CLongJobRunner::CLongJobRunner(IProgressDisplay* display) : m_Relay(display) {}

CLongJobRunner::~CLongJobRunner() = default;

void CLongJobRunner::Run(EJobThread where, const std::function<void()>& work) {
    // A job inside another one, or away from the window's thread, has no window of its own to
    // keep moving.
    if (m_bRunning || QThread::currentThread() != thread()) {
        work();
        return;
    }
    struct SRunning {
        std::atomic<bool>& flag;
        ~SRunning() { flag = false; }
    } running{m_bRunning};
    m_bRunning = true;
    const CInputHoldBack hold;
    if (where == EJobThread::kWorker)
        RunOnWorker(work);
    else
        RunInPlace(work);
}

void CLongJobRunner::RunOnWorker(const std::function<void()>& work) {
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker;
    try {
        worker = std::thread([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(
                &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
        });
    } catch (const std::system_error&) {
        // No thread to be had: the job still runs.
        RunInPlace(work);
        return;
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Only a program that quits leaves the loop before the job ends; it waits for it here.
    worker.join();
    m_Relay.Flush();
    if (failure)
        std::rethrow_exception(failure);
}

void CLongJobRunner::RunInPlace(const std::function<void()>& work) {
    struct SUnhook {
        CProgressRelay& relay;
        ~SUnhook() { relay.SetPassedHook({}); }
    } unhook{m_Relay};
    m_SinceLastPass.start();
    m_Relay.SetPassedHook([this] { PassEvents(); });
    work();
}

void CLongJobRunner::PassEvents() {
    if (m_SinceLastPass.elapsed() < kPassIntervalMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_SinceLastPass.start();
}
