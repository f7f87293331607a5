/*
 * Runs posted jobs in order on one thread, started by the first Post. The mutex guards the queue,
 * the stop flag and the thread's start, but no job runs under it, so posting and dropping need not
 * wait for a job.
 */
#include "animation/effects/StepWorker.h"

CStepWorker::~CStepWorker() {
    DropPending();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CStepWorker::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable())
            m_thread = std::thread(&CStepWorker::Run, this);
    }
    m_wake.notify_one();
}

void CStepWorker::DropPending() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        dropped.swap(m_jobs);
    }
    // What the jobs hold goes outside the lock.
}

void CStepWorker::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_bStopping || !m_jobs.empty(); });
            // Tested before the queue, so a stopping worker takes no further job even if one is
            // waiting.
            if (m_bStopping)
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}
