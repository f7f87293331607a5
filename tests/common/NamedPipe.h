// A named pipe, for tests of what must never wait on one. Opening a pipe waits for its other
// end: FinishesAlone runs a step and, should the step still run after a generous deadline,
// opens the other end itself so that a waiting open returns and the test fails instead of
// hanging.
#pragma once

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class CNamedPipe {
public:
    explicit CNamedPipe(std::filesystem::path path) : m_Path(std::move(path)) {
        std::filesystem::remove(m_Path);
        m_bMade = ::mkfifo(m_Path.c_str(), 0600) == 0;
    }
    ~CNamedPipe() {
        std::error_code ec;
        std::filesystem::remove(m_Path, ec);
    }
    CNamedPipe(const CNamedPipe&) = delete;
    CNamedPipe& operator=(const CNamedPipe&) = delete;

    bool IsMade() const { return m_bMade; }
    const std::filesystem::path& Path() const { return m_Path; }

    // Runs the step; false when it waited on the pipe past the deadline.
    bool FinishesAlone(const std::function<void()>& step,
                       std::chrono::seconds deadline = std::chrono::seconds(60)) const {
        std::mutex lock;
        std::condition_variable changed;
        bool done = false;
        bool released = false;
        std::thread watch([&] {
            std::unique_lock held(lock);
            if (changed.wait_for(held, deadline, [&] { return done; }))
                return;
            // A reader waits for a writer and a writer for a reader: opening both ends lets
            // either go, as often as the step opens the pipe again. A write to it then fails.
            released = true;
            std::signal(SIGPIPE, SIG_IGN);
            do {
                for (const int flags : {O_RDONLY, O_WRONLY})
                    if (const int end = ::open(m_Path.c_str(), flags | O_NONBLOCK); end >= 0)
                        ::close(end);
            } while (!changed.wait_for(held, std::chrono::milliseconds(100), [&] { return done; }));
        });
        step();
        {
            std::lock_guard held(lock);
            done = true;
        }
        changed.notify_all();
        watch.join();
        return !released;
    }

private:
    std::filesystem::path m_Path;
    bool m_bMade = false;
};
