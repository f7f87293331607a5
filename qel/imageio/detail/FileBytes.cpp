/*
 * Moves whole files between disk and a byte vector. Reading charges the file's length to the load
 * budget before allocating, then fills the vector in chunks; writing goes through a replacing file
 * and reports its failure details.
 */
#include "qel/imageio/detail/FileBytes.h"

#include "platform/File.h"
#include "platform/ReplacingFile.h"
#include "qel/imageio/detail/Limits.h"

#include <algorithm>
#include <new>

namespace QelImageIO {

namespace {
// 16 MiB per read, which keeps each request within UINT; a 40 MiB file takes at least three reads.
constexpr size_t kChunk = size_t(1) << 24;
}

QELRESULT ReadFileBytes(const std::string& path, std::vector<BYTE>& bytes, CQelLoadBudget& budget,
                        CQelBudgetLease& lease) {
    bytes.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return QEL_E_OPENFILE;
    try {
        const ULONGLONG length = file.GetLength();
        // The lease is taken before the resize, so a file over the budget never causes the
        // allocation.
        if (length > kMaxFileBytes || !lease.Take(&budget, length))
            return QEL_E_TOOLARGE;
        bytes.resize(static_cast<size_t>(length));
        size_t done = 0;
        while (done < bytes.size()) {
            const UINT want = static_cast<UINT>(std::min(kChunk, bytes.size() - done));
            const UINT got = file.Read(bytes.data() + done, want);
            if (got == 0)
                return QEL_E_READFILE; // the file shrank while being read
            done += got;
        }
        file.Close();
    } catch (const CFileException&) {
        return QEL_E_READFILE;
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return QEL_E_NOMEMORY;
    }
    return QEL_OK;
}

QELRESULT WriteFileBytes(const std::string& path, const std::vector<BYTE>& bytes,
                         SWriteFailure* failure) {
    CReplacingFile file;
    QELRESULT result = QEL_E_OPENFILE;
    if (file.CreateBeside(path))
        result = file.WriteAndCommit(bytes.data(), bytes.size()) ? QEL_OK : QEL_E_WRITEFILE;
    // Copied after either outcome, success included, so the caller's struct never keeps a stale
    // reason.
    if (failure)
        *failure = file.GetFailure();
    return result;
}

} // namespace QelImageIO
