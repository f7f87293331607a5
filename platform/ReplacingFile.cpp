#include "platform/ReplacingFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <random>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes handed to one Write: its count is a UINT.
constexpr size_t kChunk = size_t(1) << 24;
// Bytes copied at a time from the new file into a target written in place.
constexpr size_t kCopyChunk = size_t(1) << 20;
// Links followed before a chain counts as a loop, as the system counts them.
constexpr int kMaxLinks = 40;
// The access list among a file's extended attributes.
constexpr const char* kAccessList = "system.posix_acl_access";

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

std::atomic<CReplacingFile::ReserveFunction> g_reserve{nullptr};

int Reserve(int fd, off_t size) {
    const CReplacingFile::ReserveFunction reserve = g_reserve.load();
    return reserve ? reserve(fd, 0, 0, size) : ::fallocate(fd, 0, 0, size);
}

std::atomic<CReplacingFile::AttributeFunction> g_setAttribute{nullptr};

int SetAttribute(int fd, const std::string& name, const std::vector<char>& value) {
    const CReplacingFile::AttributeFunction set = g_setAttribute.load();
    return set ? set(fd, name.c_str(), value.data(), value.size(), 0)
               : ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
}

// The folder that holds what a path of folders alone names.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Whether what the owner has in the folder is another user's in a folder that users share: one
// with the sticky bit that the writers may write, the owner being neither this user nor the
// folder's. The system refuses to follow such a link (the writers being everyone) and to open
// such a file for writing (the writers being everyone or the group).
bool IsOthersInSharedFolder(const struct stat& folder, uid_t owner, mode_t writers) {
    return (folder.st_mode & S_ISVTX) && (folder.st_mode & writers) && owner != ::geteuid() &&
           owner != folder.st_uid;
}

// Pushes the parts of a path so that the first comes off the back first.
void PushParts(const std::string& path, std::vector<std::string>& pending) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
}

// The target's path with every link on the way followed as the system follows them, so that it
// names folders and a file alone; the file may not exist yet. A link that the system's
// protection of shared folders would not follow is refused at any step.
bool FollowPath(const std::string& target, std::string& resolved, SWriteFailure& failure) {
    std::string at = "/";
    if (target.empty() || target.front() != '/') {
        std::error_code ec;
        at = fs::current_path(ec).string();
        if (ec || at.empty()) {
            failure.error = ec ? ec.value() : ENOENT;
            return false;
        }
    }
    std::vector<std::string> pending;
    PushParts(target, pending);
    for (int links = 0; !pending.empty();) {
        const std::string part = std::move(pending.back());
        pending.pop_back();
        if (part == ".")
            continue;
        if (part == "..") {
            at = FolderOf(at);
            continue;
        }
        const std::string next = at == "/" ? "/" + part : at + "/" + part;
        struct stat st {};
        if (::lstat(next.c_str(), &st) != 0) {
            const int err = errno;
            if (err != ENOENT || !pending.empty()) {
                failure.error = err;
                return false;
            }
            at = next; // a new name
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            if (!pending.empty() && !S_ISDIR(st.st_mode)) {
                failure.error = ENOTDIR;
                return false;
            }
            at = next;
            continue;
        }
        struct stat folder {};
        if (::stat(at.c_str(), &folder) != 0) {
            failure.error = errno;
            return false;
        }
        if (IsOthersInSharedFolder(folder, st.st_uid, S_IWOTH)) {
            failure = {EACCES, EWriteRefusal::kOthersLink};
            return false;
        }
        std::error_code ec;
        const std::string link = fs::read_symlink(next, ec).string();
        if (ec || link.empty() || ++links > kMaxLinks) {
            failure.error = ec ? ec.value() : link.empty() ? ENOENT : ELOOP;
            return false;
        }
        if (link.front() == '/')
            at = "/";
        PushParts(link, pending);
    }
    resolved = at;
    return true;
}

// Names of extended attributes, as a list call gives them; false when they cannot be read. A
// file system that keeps none has none.
bool ListAttributes(const std::function<ssize_t(char*, size_t)>& list,
                    std::vector<std::string>& names) {
    names.clear();
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        std::vector<char> buffer(size_t(size) + 1);
        const ssize_t got = list(buffer.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue; // one was added meanwhile
        if (got < 0)
            return false;
        for (size_t at = 0; at < size_t(got);) {
            const size_t length = ::strnlen(buffer.data() + at, size_t(got) - at);
            if (length > 0)
                names.emplace_back(buffer.data() + at, length);
            at += length + 1;
        }
        return true;
    }
    return false;
}

// The value of an extended attribute as a get call gives it; false with errno when it has none
// or it cannot be read.
bool ReadAttribute(const std::function<ssize_t(char*, size_t)>& get, std::vector<char>& value) {
    for (int tries = 0; tries < 8; ++tries) {
        const ssize_t size = get(nullptr, 0);
        if (size < 0)
            return false;
        value.resize(size_t(size));
        const ssize_t got = get(value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value.resize(size_t(got));
        return true;
    }
    return false;
}

// The new file takes the target's extended attributes, and loses those the folder gave it (a
// default access list) that the target has not; false when any cannot be given or taken away.
bool TakeAttributes(int fd, const std::string& target) {
    std::vector<std::string> theirs;
    std::vector<std::string> ours;
    if (!ListAttributes(
            [&](char* buffer, size_t size) { return ::llistxattr(target.c_str(), buffer, size); },
            theirs) ||
        !ListAttributes([&](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); },
                        ours))
        return false;
    for (const std::string& name : ours)
        if (std::find(theirs.begin(), theirs.end(), name) == theirs.end() &&
            ::fremovexattr(fd, name.c_str()) != 0)
            return false;
    for (const std::string& name : theirs) {
        std::vector<char> value;
        if (!ReadAttribute(
                [&](char* buffer, size_t size) {
                    return ::lgetxattr(target.c_str(), name.c_str(), buffer, size);
                },
                value) ||
            SetAttribute(fd, name, value) != 0)
            return false;
    }
    return true;
}

// Whether the new file's access list is the target's, none being the same as none.
bool HasTheSameAccessList(int fd, const std::string& target) {
    std::vector<char> theirs;
    std::vector<char> ours;
    const bool targetHas = ReadAttribute(
        [&](char* buffer, size_t size) {
            return ::lgetxattr(target.c_str(), kAccessList, buffer, size);
        },
        theirs);
    if (!targetHas && errno != ENODATA && errno != ENOTSUP)
        return false;
    const bool fileHas = ReadAttribute(
        [&](char* buffer, size_t size) { return ::fgetxattr(fd, kAccessList, buffer, size); },
        ours);
    if (!fileHas && errno != ENODATA && errno != ENOTSUP)
        return false;
    return targetHas == fileHas && theirs == ours;
}

// The new file takes who may use the target: its owner first, as a change of owner clears the
// set-id bits; then its attributes, the access list among them; the mode last, which sets the
// list's owner, mask and other entries to what the target's list holds in them already.
bool TakeOwnerAttributesAndMode(int fd, const std::string& target, const struct stat& st) {
    return ::fchown(fd, st.st_uid, st.st_gid) == 0 && TakeAttributes(fd, target) &&
           ::fchmod(fd, st.st_mode & 07777) == 0 && HasTheSameAccessList(fd, target);
}

bool WriteAt(int fd, const BYTE* data, size_t size, off_t at) {
    while (size > 0) {
        const ssize_t done = ::pwrite(fd, data, size, at);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = EIO;
            return false;
        }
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
        if (got == 0)
            errno = EIO; // the new file is shorter than it was
        if (got <= 0 || !WriteAt(to, buffer.data(), size_t(got), done))
            return false;
        done += got;
    }
    return true;
}

// Room for the file to hold size bytes, its length now being old; false with errno, and the
// length as it was, when the disk or a size limit has none.
bool ReserveRoom(int fd, off_t old, off_t size) {
    // No byte may be written past the process's size limit, even over bytes already there.
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        rlim_t(size) > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    if (size <= 0 || Reserve(fd, size) == 0)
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

void CReplacingFile::SetReserveFunction(ReserveFunction reserve) {
    g_reserve = reserve;
}

void CReplacingFile::SetAttributeFunction(AttributeFunction set) {
    g_setAttribute = set;
}

bool CReplacingFile::Fail(int error, EWriteRefusal refusal) {
    if (!m_failure.IsKnown())
        m_failure = {error, refusal};
    return false;
}

bool CReplacingFile::MayWriteOver(const struct stat& file) {
    struct stat folder {};
    if (::stat(FolderOf(m_strTarget).c_str(), &folder) != 0)
        return Fail(errno);
    if (IsOthersInSharedFolder(folder, file.st_uid, S_IWOTH | S_IWGRP))
        return Fail(EACCES, EWriteRefusal::kOthersFile);
    return true;
}

BOOL CReplacingFile::CreateBeside(const std::string& target) {
    Discard();
    m_bFailed = false;
    m_failure = {};
    std::string path;
    if (!FollowPath(target, path, m_failure))
        return FALSE;
    m_strTarget = path;
    // Only a regular file is written: the rename would put a file in place of a folder, a pipe
    // or a device, or where the user may not write one.
    struct stat st {};
    const bool exists = ::lstat(m_strTarget.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Fail(errno);
    if (exists) {
        if (!S_ISREG(st.st_mode))
            return Fail(S_ISDIR(st.st_mode) ? EISDIR : ENXIO);
        if (!MayWriteOver(st))
            return FALSE;
        if (::access(m_strTarget.c_str(), W_OK) != 0)
            return Fail(errno);
    }
    std::random_device seed;
    std::mt19937_64 random(seed());
    int refused = 0;
    for (int attempt = 0; attempt < 16 && m_nTempFd < 0; ++attempt) {
        // A short name of its own: the target's may be as long as the system allows.
        char name[32];
        std::snprintf(name, sizeof name, ".~%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        const std::string temp = FolderOf(m_strTarget) + "/" + name;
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
        if (!exists || (refused != EACCES && refused != EPERM && refused != EROFS))
            return Fail(refused);
        if (!OpenTargetInPlace())
            return FALSE;
        m_pHeld = std::make_unique<CMemFile>();
        m_strFileName = m_strTarget;
        return TRUE;
    }
    const int streamFd = ::fcntl(m_nTempFd, F_DUPFD_CLOEXEC, 0);
    m_fp = streamFd < 0 ? nullptr : ::fdopen(streamFd, "wb");
    if (!m_fp) {
        Fail(errno);
        if (streamFd >= 0)
            ::close(streamFd);
        Discard();
        return FALSE;
    }
    m_strFileName = m_strTemp;
    // A replacement must keep who may use the file and what its other names hold; where it
    // cannot, the file is written in place.
    if (exists && (st.st_nlink != 1 || !TakeOwnerAttributesAndMode(m_nTempFd, m_strTarget, st)) &&
        !OpenTargetInPlace()) {
        Discard();
        return FALSE;
    }
    return TRUE;
}

bool CReplacingFile::OpenTargetInPlace() {
    // Not emptied: the old content stays whole until the new one is ready to go over it. The
    // name was checked: a link or another user's file put there since is not written.
    m_nTargetFd = OpenRegularDescriptor(m_strTarget, O_WRONLY | O_NOFOLLOW);
    if (m_nTargetFd < 0)
        return Fail(errno);
    struct stat st {};
    const bool checked = ::fstat(m_nTargetFd, &st) == 0 ? MayWriteOver(st) : Fail(errno);
    if (!checked) {
        ::close(m_nTargetFd);
        m_nTargetFd = -1;
        return false;
    }
    return true;
}

template <class Step> void CReplacingFile::Noting(const Step& step) {
    try {
        step();
    } catch (const CFileException& e) {
        m_bFailed = true;
        Fail(e.m_lOsError > 0 ? int(e.m_lOsError) : EIO);
        throw;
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
        } catch (const std::bad_alloc&) {
            finished = Fail(ENOMEM);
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
        return Fail(errno);
    if (!IsInPlace()) {
        if (MoveFile(m_strTemp.c_str(), m_strTarget.c_str()) == 0) {
            m_strTemp.clear();
            return true;
        }
        // A folder that refuses the move over the file (a sticky one, a file mounted in its
        // place) may still let the file be written.
        const int err = errno;
        if (err != EPERM && err != EACCES && err != EBUSY)
            return Fail(err);
        if (!OpenTargetInPlace())
            return false;
    }
    return WriteInPlace();
}

bool CReplacingFile::WriteInPlace() {
    struct stat target {};
    struct stat temp {};
    if (::fstat(m_nTargetFd, &target) != 0 || (!m_pHeld && ::fstat(m_nTempFd, &temp) != 0))
        return Fail(errno);
    const off_t size = m_pHeld ? off_t(m_pHeld->GetLength()) : temp.st_size;
    if (!ReserveRoom(m_nTargetFd, target.st_size, size))
        return Fail(errno);
    // From here on a failure can no longer leave the old content whole; it is reported.
    const bool copied = m_pHeld ? WriteAt(m_nTargetFd, m_pHeld->Data().data(), size_t(size), 0)
                                : CopyBytes(m_nTempFd, m_nTargetFd, size);
    if (!copied || ::ftruncate(m_nTargetFd, size) != 0 || SyncFile(m_nTargetFd) != 0)
        return Fail(errno);
    const int closed = ::close(m_nTargetFd);
    m_nTargetFd = -1;
    return closed == 0 || Fail(errno);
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
