/*
 * Runs tasks one at a time in first-in, first-out order on a worker, or directly in the caller
 * when there is none. Whether m_thread is joinable tells the two modes apart; m_lock guards the
 * queue and the stop flag.
 */
#include "animation/export/StepThread.h"

#include <system_error>

CStepThread::CStepThread(bool wanted) {
    if (!wanted)
        return;
    try {
        m_thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // The steps run where they are handed over.
    }
}

CStepThread::~CStepThread() {
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

std::future<BOOL> CStepThread::Start(std::function<BOOL()> step) {
    std::packaged_task<BOOL()> task(std::move(step));
    std::future<BOOL> done = task.get_future();
    if (!m_thread.joinable()) {
        task();
        return done;
    }
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_one();
    return done;
}

void CStepThread::Run() {
    while (true) {
        std::packaged_task<BOOL()> task;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            m_wake.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
            // Stopping waits for an empty queue, so futures already given out are still fulfilled.
            if (m_tasks.empty())
                return;
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // The task runs outside the lock so that Start is not held up; an exception goes into its
        // future.
        task();
    }
}
