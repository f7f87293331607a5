#include "platform/ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes handed to one Write: its count is a UINT.
constexpr size_t kChunk = size_t(1) << 24;

std::atomic<CReplacingFile::SyncFunction> g_sync{nullptr};

int SyncFile(int fd) {
    const CReplacingFile::SyncFunction sync = g_sync.load();
    return sync ? sync(fd) : ::fsync(fd);
}

} // namespace

void CReplacingFile::SetSyncFunction(SyncFunction sync) {
    g_sync = sync;
}

BOOL CReplacingFile::CreateBeside(const std::string& target) {
    Discard();
    m_bFailed = false;
    m_bKept = false;
    std::error_code ec;
    fs::path path(target);
    // Writing through a link replaces the file it names, not the link.
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec)
            path = resolved;
    }
    // Only a regular file is replaced: the rename would put a file in place of a folder, a pipe
    // or a device, or where the user may not write one.
    const fs::file_status status = fs::status(path, ec);
    const bool exists = fs::exists(status);
    if (exists && (!fs::is_regular_file(status) || ::access(path.c_str(), W_OK) != 0))
        return FALSE;
    std::random_device seed;
    std::mt19937_64 random(seed());
    int refused = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        // A short name of its own: the target's may be as long as the system allows.
        char name[32];
        std::snprintf(name, sizeof name, ".~%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        const std::string temp = fs::path(path).replace_filename(name).string();
        // "x": fail rather than open a file that already exists.
        if (std::FILE* fp = std::fopen(temp.c_str(), "wbxe")) {
            m_fp = fp;
            m_strFileName = temp;
            m_strTemp = temp;
            m_strTarget = path.string();
            return TRUE;
        }
        refused = errno;
        if (refused != EEXIST)
            break;
    }
    // A folder that takes no new file (a shared one, say) may still hold a file the user may
    // write: that one is written in place, as it always could be.
    if (exists && (refused == EACCES || refused == EPERM || refused == EROFS))
        return OpenInPlace(path.string());
    return FALSE;
}

BOOL CReplacingFile::OpenInPlace(const std::string& target) {
    // Emptied only at the first write: a save that fails before it leaves the file whole.
    std::FILE* fp = OpenRegularFile(target, O_WRONLY, "wb");
    if (!fp)
        return FALSE;
    m_fp = fp;
    m_strFileName = target;
    m_strTarget = target;
    m_bInPlace = true;
    m_bEmptied = false;
    return TRUE;
}

void CReplacingFile::EmptyInPlace() {
    if (!m_bInPlace || m_bEmptied || !m_fp)
        return;
    if (::ftruncate(::fileno(m_fp), 0) != 0)
        AfxThrowFileException(CFileException::hardIO, errno, m_strFileName);
    m_bEmptied = true;
}

template <class Step> void CReplacingFile::Noting(const Step& step) {
    try {
        step();
    } catch (...) {
        m_bFailed = true;
        throw;
    }
}

void CReplacingFile::Write(const void* buffer, UINT count) {
    Noting([&] {
        EmptyInPlace();
        CFile::Write(buffer, count);
    });
}

void CReplacingFile::Flush() {
    Noting([&] { CFile::Flush(); });
}

void CReplacingFile::Close() {
    Noting([&] { CFile::Close(); });
}

BOOL CReplacingFile::Commit() {
    if (m_strTemp.empty() && !m_bInPlace)
        return FALSE;
    if (!m_bFailed && m_fp) {
        try {
            Noting([&] { EmptyInPlace(); });
            Flush();
            if (!m_bInPlace)
                KeepOwnerAndMode(::fileno(m_fp));
            // A disk that fills up may say so only when the data goes to it.
            if (SyncFile(::fileno(m_fp)) != 0)
                m_bFailed = true;
            Close();
        } catch (const CFileException&) {
            // Noted by the failed step.
        }
    }
    if (m_bFailed) {
        Discard();
        return FALSE;
    }
    if (m_bInPlace) {
        m_bInPlace = false;
        return TRUE;
    }
    if (!m_bKept) {
        // Closed before the commit: not through a link that took the new file's place.
        const int fd = ::open(m_strTemp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) {
            KeepOwnerAndMode(fd);
            ::close(fd);
        }
    }
    std::error_code ec;
    fs::rename(m_strTemp, m_strTarget, ec);
    if (ec) {
        Discard();
        return FALSE;
    }
    m_strTemp.clear();
    return TRUE;
}

void CReplacingFile::KeepOwnerAndMode(int fd) {
    m_bKept = true;
    struct stat target {};
    if (::stat(m_strTarget.c_str(), &target) != 0)
        return; // a new name
    // Saved over by another user (root, say), the file stays its owner's; where the system
    // refuses that, it keeps at least its group when the writer is in it.
    if (::fchown(fd, target.st_uid, target.st_gid) != 0 &&
        ::fchown(fd, uid_t(-1), target.st_gid) != 0) {
        // The file is the writer's own.
    }
    // After the owner: a change of owner clears the set-id bits.
    if (::fchmod(fd, target.st_mode & 07777) != 0) {
        // The writer's umask decides.
    }
}

BOOL CReplacingFile::WriteAndCommit(const void* data, size_t size) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    try {
        for (size_t done = 0; done < size;) {
            const UINT count = static_cast<UINT>(std::min(kChunk, size - done));
            Write(bytes + done, count);
            done += count;
        }
    } catch (const CFileException&) {
        // Commit refuses the new file.
    }
    return Commit();
}

void CReplacingFile::Discard() {
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    // A target written in place holds what was written: there is nothing to take back.
    m_bInPlace = false;
    if (m_strTemp.empty())
        return;
    std::error_code ec;
    fs::remove(m_strTemp, ec);
    m_strTemp.clear();
}

CReplacingFile::~CReplacingFile() {
    Discard();
}
