/*
 * Reads, writes and seeks in regular files through stdio, and in byte vectors through the same
 * calls. Opening a path first yields a descriptor checked to be a regular file, then a stream on
 * it; errno carries the reason of a failure up to Open, which turns it into a cause. Reads report
 * trouble by a short count, whereas failed writes, seeks, flushes and closes throw.
 */
#include "platform/File.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int CauseFromErrno(int err) {
    switch (err) {
    case ENOENT:
        return CFileException::fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return CFileException::badPath;
    case EACCES:
    case EPERM:
    case EROFS:
        return CFileException::accessDenied;
    case EMFILE:
    case ENFILE:
        return CFileException::tooManyOpenFiles;
    case ENOSPC:
        return CFileException::diskFull;
    // Also the two codes OpenRegularDescriptor sets itself for a directory and for other
    // non-regular files.
    case EISDIR:
    case ENXIO:
        return CFileException::invalidFile;
    default:
        return CFileException::genericException;
    }
}

} // namespace

CFile::CFile(const std::string& path, UINT flags) {
    CFileException error;
    if (!Open(path, flags, &error))
        throw error;
}

// The result of fclose is dropped, since a destructor must not throw. A writer that has to know
// whether the last buffered bytes arrived calls Close first.
CFile::~CFile() {
    if (m_fp)
        std::fclose(m_fp);
}

BOOL CFile::Open(const std::string& path, UINT flags, CFileException* error) {
    Close();
    m_strFileName = path;
    int access = O_RDONLY;
    const char* mode = "rb";
    if (flags & (modeWrite | modeReadWrite)) {
        if ((flags & modeCreate) && !(flags & modeNoTruncate)) {
            // O_TRUNC does the emptying: fdopen does not truncate, even with a "w" mode.
            access = ((flags & modeReadWrite) ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
            mode = (flags & modeReadWrite) ? "w+b" : "wb";
        } else {
            // Keeps the existing content. The descriptor is opened both ways even for modeWrite
            // alone, because an "r+b" stream needs both. Without modeCreate a missing file fails
            // as fileNotFound.
            access = O_RDWR | ((flags & modeCreate) ? O_CREAT : 0);
            mode = "r+b";
        }
    }
    m_fp = OpenRegularFile(path, access, mode);
    if (!m_fp) {
        // Saved at once, as the string assignment below may change errno.
        const int err = errno;
        if (error) {
            error->m_cause = CauseFromErrno(err);
            error->m_lOsError = err;
            error->m_strFileName = path;
        }
        return FALSE;
    }
    return TRUE;
}

int CFile::OpenRegularDescriptor(const std::string& path, int access) {
    // A device is not opened at all (opening one may act on it); without O_NONBLOCK, opening
    // a named pipe that takes its place meanwhile would wait for its other end, maybe for ever.
    struct stat st {};
    // A failed stat is let through: the file may not exist yet and be created by the open.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
        return -1;
    }
    const int fd = ::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    int err = 0;
    // Checked again on the descriptor, because the path may have come to name something else since
    // the stat. For a regular file O_NONBLOCK is then taken off.
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (!S_ISREG(st.st_mode))
        err = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        err = errno;
    if (err) {
        ::close(fd);
        // Restored, because close may have changed it.
        errno = err;
        return -1;
    }
    return fd;
}

std::FILE* CFile::OpenRegularFile(const std::string& path, int access, const char* mode) {
    const int fd = OpenRegularDescriptor(path, access);
    if (fd < 0)
        return nullptr;
    std::FILE* fp = ::fdopen(fd, mode);
    // On failure the descriptor is still ours to close; on success it belongs to the stream and
    // goes with fclose.
    if (!fp) {
        const int err = errno;
        ::close(fd);
        errno = err;
    }
    return fp;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (!m_fp || count == 0)
        return 0;
    // A short count means the end of the file or a read error alike.
    return static_cast<UINT>(std::fread(buffer, 1, count, m_fp));
}

void CFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    // The stream buffers, so a write that fails on the disk may show only in Flush or Close.
    if (!m_fp || std::fwrite(buffer, 1, count, m_fp) != count)
        AfxThrowFileException(errno == ENOSPC ? CFileException::diskFull : CFileException::hardIO,
                              errno, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    if (!m_fp || std::fseek(m_fp, offset, whence) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return GetPosition();
}

ULONGLONG CFile::GetPosition() const {
    if (!m_fp)
        return 0;
    long pos = std::ftell(m_fp);
    return pos < 0 ? 0 : static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    if (!m_fp)
        return 0;
    // Measured by moving to the end and back, so the position is kept; the seek also writes out
    // buffered data, which therefore counts.
    long pos = std::ftell(m_fp);
    std::fseek(m_fp, 0, SEEK_END);
    long len = std::ftell(m_fp);
    std::fseek(m_fp, pos, SEEK_SET);
    return len < 0 ? 0 : static_cast<ULONGLONG>(len);
}

ULONGLONG CFile::GetRemaining() const {
    ULONGLONG len = GetLength(), pos = GetPosition();
    // The position may lie past the end after a Seek: length 10 and position 12 give 0, where the
    // unsigned difference would wrap.
    return pos < len ? len - pos : 0;
}

void CFile::Flush() {
    if (m_fp && std::fflush(m_fp) != 0)
        AfxThrowFileException(CFileException::hardIO, errno, m_strFileName);
}

void CFile::Close() {
    if (!m_fp)
        return;
    std::FILE* fp = m_fp;
    // Cleared first, since fclose ends the stream even when it fails, and the destructor would
    // otherwise close it again.
    m_fp = nullptr;
    if (std::fclose(fp) != 0)
        AfxThrowFileException(CFileException::hardIO, errno, m_strFileName);
}

CMemFile::CMemFile(std::vector<BYTE> data, std::string name) : m_data(std::move(data)) {
    m_strFileName = std::move(name);
}

CMemFile::CMemFile(const void* data, size_t size, std::string name)
    : m_data(static_cast<const BYTE*>(data), static_cast<const BYTE*>(data) + size) {
    m_strFileName = std::move(name);
}

// Takes only the name; the bytes and the position stay as they were.
BOOL CMemFile::Open(const std::string& path, UINT, CFileException*) {
    m_strFileName = path;
    return TRUE;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    // With 10 bytes and the position at 8, a request for 5 gives 2; a position past the end gives
    // 0.
    size_t n = m_pos < m_data.size() ? std::min<size_t>(count, m_data.size() - m_pos) : 0;
    if (n)
        std::memcpy(buffer, m_data.data() + m_pos, n);
    m_pos += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    // Grows to fit, with zeros in any gap: 2 bytes written at position 6 of a 4-byte file make it
    // 8 long, bytes 4 and 5 being zero.
    if (m_pos + count > m_data.size())
        m_data.resize(m_pos + count);
    std::memcpy(m_data.data() + m_pos, buffer, count);
    m_pos += count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    LONGLONG base = from == current ? static_cast<LONGLONG>(m_pos)
                    : from == end   ? static_cast<LONGLONG>(m_data.size())
                                    : 0;
    LONGLONG target = base + offset;
    // Only a target before the start fails; one past the end is allowed, and nothing grows until a
    // write.
    if (target < 0)
        AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_pos = static_cast<size_t>(target);
    return m_pos;
}

std::vector<BYTE> CMemFile::Detach() {
    std::vector<BYTE> out = std::move(m_data);
    // A moved-from vector has no specified content, so it is emptied explicitly; the object can
    // then be written afresh from position 0.
    m_data.clear();
    m_pos = 0;
    return out;
}

void ReportWritesPastTheSizeLimit() {
    // By default this signal ends the process. Ignored, it lets the write fail with EFBIG, which
    // CFile reports as a hardIO exception. The setting holds for the whole process.
    std::signal(SIGXFSZ, SIG_IGN);
}
