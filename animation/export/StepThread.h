// One thread that runs the steps handed to it in turn, for as long as it lives: for a pipeline
// that hands a step over again and again, where a thread made for each step would leave the
// allocator a new arena to fill whenever it starts before the one before it has ended. Without
// a thread to be had (or when none is wanted), each step runs where it is handed over.
#pragma once

#include "platform/WinTypes.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

class CStepThread {
public:
    explicit CStepThread(bool wanted);
    // Runs the steps still handed over, then ends the thread.
    ~CStepThread();
    CStepThread(const CStepThread&) = delete;
    CStepThread& operator=(const CStepThread&) = delete;

    // The step's result (or what it threw) once it has run after those handed over before.
    std::future<BOOL> Start(std::function<BOOL()> step);

private:
    void Run();

    std::thread m_thread;
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::deque<std::packaged_task<BOOL()>> m_tasks;
    bool m_stop = false;
};
