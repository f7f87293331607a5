/*
 * Reads byte ranges from a memory block or an opened file, whole or not at all.
 */
#include "qel/imageio/probe/ByteSource.h"

#include <cstring>

namespace QelImageIO {

bool CMemorySource::Fetch(uint64_t offset, void* out, size_t n) const {
    // Comparing n with the bytes left, rather than offset + n with the size, keeps a huge offset
    // from wrapping past the check.
    if (offset > m_size || n > m_size - offset)
        return false;
    if (n)
        std::memcpy(out, m_data + offset, n);
    return true;
}

CFileSource::CFileSource(const std::string& path) {
    if (!m_file.Open(path, CFile::modeRead | CFile::typeBinary))
        return;
    m_size = m_file.GetLength();
    m_bOpen = true;
}

bool CFileSource::Fetch(uint64_t offset, void* out, size_t n) const {
    if (!m_bOpen || offset > m_size || n > m_size - offset)
        return false;
    try {
        m_file.Seek(LONGLONG(offset), CFile::begin);
        return n == 0 || m_file.Read(out, UINT(n)) == n;
    } catch (const CFileException&) {
        return false;
    }
}

} // namespace QelImageIO
