#include "qel/imageio/probe/ByteSource.h"

#include <cstring>

namespace QelImageIO {

bool CMemorySource::Fetch(uint64_t offset, void* out, size_t n) const {
    if (offset > m_size || n > m_size - offset)
        return false;
    if (n)
        std::memcpy(out, m_data + offset, n);
    return true;
}

CFileSource::CFileSource(const std::string& path) : m_file(path, std::ios::binary) {
    if (!m_file)
        return;
    m_file.seekg(0, std::ios::end);
    const std::streamoff end = m_file.tellg();
    if (!m_file || end < 0)
        return;
    m_size = uint64_t(end);
    m_bOpen = true;
}

bool CFileSource::Fetch(uint64_t offset, void* out, size_t n) const {
    if (!m_bOpen || offset > m_size || n > m_size - offset)
        return false;
    m_file.clear();
    m_file.seekg(std::streamoff(offset));
    m_file.read(static_cast<char*>(out), std::streamsize(n));
    return m_file && size_t(m_file.gcount()) == n;
}

} // namespace QelImageIO
