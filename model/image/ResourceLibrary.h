// The loaded resource library of built-in pictures (layout in ResourceLibraryFormat.h): finds a
// resource by type name (compared without case, as resource types are) and id.
#pragma once

#include "model/image/ResourceLibraryFormat.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CResourceLibrary {
public:
    // Reads and indexes the file; null when it is missing, unreadable or malformed.
    static std::unique_ptr<CResourceLibrary> Load(const std::string& path);
    static std::unique_ptr<CResourceLibrary> FromBytes(std::vector<BYTE> bytes);

    // The bytes of the resource; false when the library has no such resource.
    bool Find(const std::string& type, int32_t id, const BYTE*& data, size_t& size) const;
    size_t GetCount() const { return m_index.size(); }

private:
    CResourceLibrary() = default;

    std::vector<BYTE> m_bytes;
    // (upper-cased type, id) -> (offset, size)
    std::map<std::pair<std::string, int32_t>, std::pair<size_t, size_t>> m_index;
};

// The library the application loaded at start-up (its resource-library handle), not owned;
// null while none is loaded, and the image packs then report every image as missing.
void SetResourceLibrary(const CResourceLibrary* library);
const CResourceLibrary* GetResourceLibrary();
