/*
 * Reads a resource library into memory, checks its directory and indexes the entries by
 * upper-cased type and id. Find then returns pointers straight into the stored bytes, without
 * copying. One global pointer gives the rest of the program access to the current library.
 */
#include "model/image/ResourceLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The largest library file read.
constexpr ULONGLONG kMaxLibraryBytes = ULONGLONG(256) << 20;

const CResourceLibrary* g_resourceLibrary = nullptr;

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

std::unique_ptr<CResourceLibrary> CResourceLibrary::Load(const std::string& path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return nullptr;
    const ULONGLONG length = file.GetLength();
    // The limit of 256 MB is checked before the buffer is allocated, and it keeps the size within
    // the UINT that Read takes.
    if (length > kMaxLibraryBytes)
        return nullptr;
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        return nullptr;
    return FromBytes(std::move(bytes));
}

std::unique_ptr<CResourceLibrary> CResourceLibrary::FromBytes(std::vector<BYTE> bytes) {
    std::unique_ptr<CResourceLibrary> lib(new CResourceLibrary);
    CMemFile in(bytes.data(), bytes.size());
    char magic[4];
    DWORD version = 0, count = 0;
    if (in.Read(magic, 4) != 4 || std::memcmp(magic, kResourceLibraryMagic, 4) != 0 ||
        !TryReadLE(in, version) || version != kResourceLibraryVersion || !TryReadLE(in, count))
        return nullptr;
    // Each entry takes at least 14 bytes of directory.
    if (count > bytes.size() / 14)
        return nullptr;
    for (DWORD i = 0; i < count; ++i) {
        // The smallest entry has a one-character type: 1 + 1 + 4 + 4 + 4 = 14 bytes.
        BYTE length = 0;
        char type[256];
        int32_t id = 0;
        DWORD offset = 0, size = 0;
        // The sum is formed in 64 bits: offset 0xFFFFFFF0 with size 0x20 would wrap to 0x10 in 32
        // bits and pass as inside the file.
        if (!TryReadLE(in, length) || length == 0 || length > kMaxResourceTypeLength ||
            in.Read(type, length) != length || !TryReadLE(in, id) || !TryReadLE(in, offset) ||
            !TryReadLE(in, size) || uint64_t(offset) + size > bytes.size())
            return nullptr;
        // The first entry of a type and id wins, as a resource lookup finds one.
        lib->m_index.emplace(std::make_pair(Upper(std::string(type, length)), id),
                             std::make_pair(size_t(offset), size_t(size)));
    }
    // Moved only now, because the checks above compare with bytes.size().
    lib->m_bytes = std::move(bytes);
    return lib;
}

bool CResourceLibrary::Find(const std::string& type, int32_t id, const BYTE*& data,
                            size_t& size) const {
    const auto it = m_index.find({Upper(type), id});
    if (it == m_index.end())
        return false;
    // The pointer stays valid only as long as the library object lives.
    data = m_bytes.data() + it->second.first;
    size = it->second.second;
    return true;
}

void SetResourceLibrary(const CResourceLibrary* library) {
    // Only the pointer is kept, so the library must outlive its use here or be replaced by null
    // first.
    g_resourceLibrary = library;
}

const CResourceLibrary* GetResourceLibrary() {
    return g_resourceLibrary;
}
