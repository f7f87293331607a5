// One background thread that runs jobs one after another, in the order they came. Work already
// queued can be dropped at any time without waiting; only the end of the worker waits, for the
// job under way.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class CStepWorker {
public:
    CStepWorker() = default;
    CStepWorker(const CStepWorker&) = delete;
    CStepWorker& operator=(const CStepWorker&) = delete;
    // Drops the queued jobs and waits for the one under way.
    ~CStepWorker();

    // Queues the job; the thread starts with the first one.
    void Post(std::function<void()> job);
    // Drops every job not yet started.
    void DropPending();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_bStopping = false;
    std::thread m_thread;
};
