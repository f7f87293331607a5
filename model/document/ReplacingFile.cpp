/*
 * Writes to a randomly named temporary beside the target and renames it into place once it is
 * closed. CreateBeside must succeed before Commit can. A non-empty m_strTemp marks a temporary
 * that still has to be removed, which Discard does for a failed commit, a new start or the
 * destructor.
 */
#include "model/document/ReplacingFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

BOOL CReplacingFile::CreateBeside(const std::string& target) {
    Close();
    Discard();
    std::error_code ec;
    fs::path path(target);
    // Writing through a link replaces the file it names, not the link.
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec)
            path = resolved;
    }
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
        // Only a name already taken is worth another try, at most 16 in all; any other error ends
        // the search.
        if (errno != EEXIST)
            break;
    }
    return FALSE;
}

BOOL CReplacingFile::Commit() {
    if (m_strTemp.empty())
        return FALSE;
    Close();
    std::error_code ec;
    const fs::file_status status = fs::status(m_strTarget, ec);
    if (!ec && fs::exists(status))
        fs::permissions(m_strTemp, status.permissions(), ec);
    // The rename sets ec afresh, so a failure to copy the permissions does not stop the commit.
    fs::rename(m_strTemp, m_strTarget, ec);
    if (ec) {
        Discard();
        return FALSE;
    }
    // With the name cleared, the destructor's Discard leaves the committed file alone.
    m_strTemp.clear();
    return TRUE;
}

void CReplacingFile::Discard() {
    if (m_strTemp.empty())
        return;
    if (m_fp) {
        std::fclose(m_fp);
        m_fp = nullptr;
    }
    std::error_code ec;
    fs::remove(m_strTemp, ec);
    m_strTemp.clear();
}

CReplacingFile::~CReplacingFile() {
    Discard();
}
