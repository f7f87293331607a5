#include "platform/ReplacingFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes handed to one Write: its count is a UINT.
constexpr size_t kChunk = size_t(1) << 24;

} // namespace

BOOL CReplacingFile::CreateBeside(const std::string& target) {
    Discard();
    m_bFailed = false;
    std::error_code ec;
    fs::path path(target);
    // Writing through a link replaces the file it names, not the link.
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec)
            path = resolved;
    }
    // The rename would put a file where the user may not write one.
    const fs::file_status status = fs::status(path, ec);
    if (fs::is_directory(status) || (fs::exists(status) && ::access(path.c_str(), W_OK) != 0))
        return FALSE;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[32];
        std::snprintf(suffix, sizeof suffix, ".~%016llx.tmp",
                      static_cast<unsigned long long>(random()));
        const std::string temp = path.string() + suffix;
        // "x": fail rather than open a file that already exists.
        if (std::FILE* fp = std::fopen(temp.c_str(), "wbx")) {
            m_fp = fp;
            m_strFileName = temp;
            m_strTemp = temp;
            m_strTarget = path.string();
            return TRUE;
        }
        if (errno != EEXIST)
            break;
    }
    return FALSE;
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
    Noting([&] { CFile::Write(buffer, count); });
}

void CReplacingFile::Flush() {
    Noting([&] { CFile::Flush(); });
}

void CReplacingFile::Close() {
    Noting([&] { CFile::Close(); });
}

BOOL CReplacingFile::Commit() {
    if (m_strTemp.empty())
        return FALSE;
    if (!m_bFailed && m_fp) {
        try {
            Flush();
            // A disk that fills up may say so only when the data goes to it.
            if (::fsync(::fileno(m_fp)) != 0)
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
    std::error_code ec;
    const fs::file_status status = fs::status(m_strTarget, ec);
    if (!ec && fs::exists(status))
        fs::permissions(m_strTemp, status.permissions(), ec);
    fs::rename(m_strTemp, m_strTarget, ec);
    if (ec) {
        Discard();
        return FALSE;
    }
    m_strTemp.clear();
    return TRUE;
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
    if (m_strTemp.empty())
        return;
    std::error_code ec;
    fs::remove(m_strTemp, ec);
    m_strTemp.clear();
}

CReplacingFile::~CReplacingFile() {
    Discard();
}
