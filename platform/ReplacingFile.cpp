#include "platform/ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes handed to one Write: its count is a UINT.
constexpr size_t kChunk = size_t(1) << 24;
// Bytes copied at a time from the new file into a target written in place.
constexpr size_t kCopyChunk = size_t(1) << 20;
// Links followed before a chain counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;

std::atomic<CReplacingFile::SyncFunction> g_sync{nullptr};

int SyncFile(int fd) {
    const CReplacingFile::SyncFunction sync = g_sync.load();
    return sync ? sync(fd) : ::fsync(fd);
}

std::atomic<CReplacingFile::RenameFunction> g_rename{nullptr};

int MoveFile(const char* from, const char* to) {
    const CReplacingFile::RenameFunction rename = g_rename.load();
    return rename ? rename(from, to) : std::rename(from, to);
}

// The file a chain of links ends at, which may not exist yet; false for a loop.
bool ResolveLinks(const std::string& target, fs::path& resolved) {
    std::error_code ec;
    fs::path path(target);
    for (int links = 0; fs::is_symlink(path, ec); ++links) {
        const fs::path next = fs::read_symlink(path, ec);
        if (ec || links == kMaxLinks)
            return false;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    resolved = path;
    return true;
}

// Owner first: a change of owner clears the set-id bits that the mode then gives back.
bool TakeOwnerAndMode(int fd, const struct stat& target) {
    return ::fchown(fd, target.st_uid, target.st_gid) == 0 &&
           ::fchmod(fd, target.st_mode & 07777) == 0;
}

bool WriteAt(int fd, const BYTE* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size, at);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        size -= size_t(done);
        at += done;
    }
    return true;
}

bool CopyBytes(int from, int to, off_t size) {
    std::vector<BYTE> buffer(std::min(kCopyChunk, size_t(size)));
    for (off_t done = 0; done < size;) {
        const size_t want = std::min(buffer.size(), size_t(size - done));
        const ssize_t got = ::pread(from, buffer.data(), want, done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !WriteAt(to, buffer.data(), size_t(got), done))
            return false;
        done += got;
    }
    return true;
}

// Room for the file to hold size bytes, its length now being old; false, with the length as it
// was, when the disk or a size limit has none.
bool ReserveRoom(int fd, off_t old, off_t size) {
    // No byte may be written past the process's size limit, even over bytes already there.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (size <= 0 || ::fallocate(fd, 0, 0, size) == 0)
        return true;
    const int err = errno;
    bool reserved = false;
    if (err == EOPNOTSUPP || err == ENOSYS) {
        // Where the file system reserves nothing, a file that grows takes its new bytes first.
        reserved = size <= old;
        if (!reserved) {
            const std::vector<BYTE> zeros(std::min(kCopyChunk, size_t(size - old)));
            reserved = true;
            for (off_t at = old; reserved && at < size;) {
                const size_t count = std::min(zeros.size(), size_t(size - at));
                reserved = WriteAt(fd, zeros.data(), count, at);
                at += off_t(count);
            }
        }
    }
    struct stat st {};
    if (!reserved && ::fstat(fd, &st) == 0 && st.st_size != old && ::ftruncate(fd, old) != 0) {
        // The old bytes are untouched; only the reserved tail stays.
    }
    errno = err;
    return reserved;
}

} // namespace

void CReplacingFile::SetSyncFunction(SyncFunction sync) {
    g_sync = sync;
}

void CReplacingFile::SetRenameFunction(RenameFunction rename) {
    g_rename = rename;
}

BOOL CReplacingFile::CreateBeside(const std::string& target) {
    Discard();
    m_bFailed = false;
    fs::path path;
    if (!ResolveLinks(target, path))
        return FALSE;
    m_strTarget = path.string();
    // Only a regular file is written: the rename would put a file in place of a folder, a pipe
    // or a device, or where the user may not write one.
    struct stat st {};
    const bool exists = ::stat(m_strTarget.c_str(), &st) == 0;
    if (exists && (!S_ISREG(st.st_mode) || ::access(m_strTarget.c_str(), W_OK) != 0))
        return FALSE;
    std::random_device seed;
    std::mt19937_64 random(seed());
    int refused = 0;
    for (int attempt = 0; attempt < 16 && m_nTempFd < 0; ++attempt) {
        // A short name of its own: the target's may be as long as the system allows.
        char name[32];
        std::snprintf(name, sizeof name, ".~%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        const std::string temp = fs::path(path).replace_filename(name).string();
        // Beside a file, no one else may read the new one until it has the file's owner and
        // mode; a new name gets the mode any new file of the user gets.
        const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              exists ? 0600 : 0666);
        if (fd >= 0) {
            m_nTempFd = fd;
            m_strTemp = temp;
        } else if ((refused = errno) != EEXIST) {
            break;
        }
    }
    if (m_nTempFd < 0) {
        // A folder that takes no new file (a shared one, say) may still hold a file the user
        // may write: the content waits in memory and goes in place.
        if (!exists || (refused != EACCES && refused != EPERM && refused != EROFS) ||
            !OpenTargetInPlace())
            return FALSE;
        m_pHeld = std::make_unique<CMemFile>();
        m_strFileName = m_strTarget;
        return TRUE;
    }
    const int streamFd = ::fcntl(m_nTempFd, F_DUPFD_CLOEXEC, 0);
    m_fp = streamFd < 0 ? nullptr : ::fdopen(streamFd, "wb");
    if (!m_fp) {
        if (streamFd >= 0)
            ::close(streamFd);
        Discard();
        return FALSE;
    }
    m_strFileName = m_strTemp;
    // A replacement must keep who may use the file and what its other names hold; where it
    // cannot, the file is written in place.
    if (exists && (st.st_nlink != 1 || !TakeOwnerAndMode(m_nTempFd, st)) && !OpenTargetInPlace()) {
        Discard();
        return FALSE;
    }
    return TRUE;
}

bool CReplacingFile::OpenTargetInPlace() {
    // Not emptied: the old content stays whole until the new one is ready to go over it.
    m_nTargetFd = OpenRegularDescriptor(m_strTarget, O_WRONLY);
    return m_nTargetFd >= 0;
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
        if (!m_pHeld) {
            CFile::Write(buffer, count);
            return;
        }
        try {
            m_pHeld->Write(buffer, count);
        } catch (const std::bad_alloc&) {
            AfxThrowFileException(CFileException::genericException, ENOMEM, m_strTarget);
        }
    });
}

ULONGLONG CReplacingFile::Seek(LONGLONG offset, UINT from) {
    ULONGLONG position = 0;
    Noting([&] { position = m_pHeld ? m_pHeld->Seek(offset, from) : CFile::Seek(offset, from); });
    return position;
}

ULONGLONG CReplacingFile::GetPosition() const {
    return m_pHeld ? m_pHeld->GetPosition() : CFile::GetPosition();
}

ULONGLONG CReplacingFile::GetLength() const {
    return m_pHeld ? m_pHeld->GetLength() : CFile::GetLength();
}

void CReplacingFile::Flush() {
    if (!m_pHeld)
        Noting([&] { CFile::Flush(); });
}

void CReplacingFile::Close() {
    if (!m_pHeld)
        Noting([&] { CFile::Close(); });
}

BOOL CReplacingFile::Commit() {
    if (m_nTempFd < 0 && !m_pHeld)
        return FALSE;
    if (!m_bFailed && m_fp) {
        try {
            Close(); // writes out what the stream holds
        } catch (const CFileException&) {
            // Noted by the failed step.
        }
    }
    bool finished = false;
    if (!m_bFailed) {
        try {
            finished = Finish();
        } catch (...) {
            finished = false;
        }
    }
    Discard();
    return finished ? TRUE : FALSE;
}

bool CReplacingFile::Finish() {
    if (m_pHeld)
        return WriteInPlace();
    // A disk that fills up may say so only when the data goes to it.
    if (SyncFile(m_nTempFd) != 0)
        return false;
    if (!IsInPlace()) {
        if (MoveFile(m_strTemp.c_str(), m_strTarget.c_str()) == 0) {
            m_strTemp.clear();
            return true;
        }
        // A folder that refuses the move over the file (a sticky one, a file mounted in its
        // place) may still let the file be written.
        const int err = errno;
        if ((err != EPERM && err != EACCES && err != EBUSY) || !OpenTargetInPlace())
            return false;
    }
    return WriteInPlace();
}

bool CReplacingFile::WriteInPlace() {
    struct stat target {};
    struct stat temp {};
    if (::fstat(m_nTargetFd, &target) != 0 || (!m_pHeld && ::fstat(m_nTempFd, &temp) != 0))
        return false;
    const off_t size = m_pHeld ? off_t(m_pHeld->GetLength()) : temp.st_size;
    if (!ReserveRoom(m_nTargetFd, target.st_size, size))
        return false;
    // From here on a failure can no longer leave the old content whole; it is reported.
    const bool copied = m_pHeld ? WriteAt(m_nTargetFd, m_pHeld->Data().data(), size_t(size), 0)
                                : CopyBytes(m_nTempFd, m_nTargetFd, size);
    if (!copied || ::ftruncate(m_nTargetFd, size) != 0 || SyncFile(m_nTargetFd) != 0)
        return false;
    const int closed = ::close(m_nTargetFd);
    m_nTargetFd = -1;
    return closed == 0;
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
        // Commit refuses the content.
    }
    return Commit();
}

void CReplacingFile::Discard() {
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    for (int* fd : {&m_nTempFd, &m_nTargetFd})
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    m_pHeld.reset();
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

CReplacingFile::~CReplacingFile() {
    Discard();
}
