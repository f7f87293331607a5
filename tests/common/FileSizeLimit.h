// A disk that fills up, on a real file system and without root: while a CFileSizeLimit lives, no
// file of the process may grow past the limit (a write or the final flush at close beyond it
// fails with EFBIG, the signal it raises ignored). The old limit and signal handler come back
// when it goes.
#pragma once

#include <csignal>
#include <cstdint>

#include <sys/resource.h>

class CFileSizeLimit {
public:
    explicit CFileSizeLimit(uint64_t bytes) {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (getrlimit(RLIMIT_FSIZE, &m_old) != 0)
            return;
        rlimit lowered = m_old;
        lowered.rlim_cur = rlim_t(bytes);
        m_bSet = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~CFileSizeLimit() {
        if (m_bSet)
            setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

    // False when the limit could not be lowered: the test would prove nothing.
    bool IsSet() const { return m_bSet; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_bSet = false;
};
