// A disk that fills up, on a real file system and without root, and what a failed write left on
// it: while a CFileSizeLimit lives, no file of the process may grow past the limit (a write or
// the final flush at close beyond it fails with EFBIG, the signal it raises ignored). The old
// limit and signal handler come back when it goes. A CUnusableTempFolder adds to that the loss
// of the process's private temporary folder.
#pragma once

#include "platform/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>

using DiskBytes = std::vector<char>;

inline DiskBytes BytesOnDisk(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutOnDisk(const std::filesystem::path& path, const DiskBytes& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// The names in the folder, sorted.
inline std::vector<std::string> NamesOnDisk(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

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

// While it lives the private temporary folder is gone, as a cleaner of old temporary files leaves
// it, and no file may grow, so that nothing can be written there even when it is made again.
class CUnusableTempFolder {
public:
    CUnusableTempFolder() : m_limit(1) { std::filesystem::remove_all(GetPrivateTempFolder()); }
    bool IsSet() const { return m_limit.IsSet(); }

private:
    CFileSizeLimit m_limit;
};
