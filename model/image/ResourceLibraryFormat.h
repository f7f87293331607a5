// The file layout of the resource library that holds the built-in pictures ("VantoraRes.dat"
// beside the program, in place of the original's resource DLL). Little-endian: the magic
// "VRES", version 1 and the entry count (32 bits each); per entry the type name (a length byte
// and its characters), the id, and the offset and size of its bytes in the file (32 bits each);
// then the bytes. Header-only, so the generator in res/ writes what the model reads.
#pragma once

#include "platform/BinaryIO.h"

#include <string>
#include <vector>

inline constexpr char kResourceLibraryFileName[] = "VantoraRes.dat";
inline constexpr char kResourceLibraryMagic[4] = {'V', 'R', 'E', 'S'};
inline constexpr DWORD kResourceLibraryVersion = 1;
inline constexpr size_t kMaxResourceTypeLength = 64;

struct ResourceEntry {
    std::string type;
    int32_t id = 0;
    std::vector<BYTE> data;
};

// The library file of the entries; empty when a type name is empty or too long or the file would
// pass 4 GB.
inline std::vector<BYTE> EncodeResourceLibrary(const std::vector<ResourceEntry>& entries) {
    uint64_t dirSize = 12;
    for (const ResourceEntry& e : entries) {
        if (e.type.empty() || e.type.size() > kMaxResourceTypeLength)
            return {};
        dirSize += 1 + e.type.size() + 12;
    }
    uint64_t total = dirSize;
    for (const ResourceEntry& e : entries)
        total += e.data.size();
    if (total > 0xFFFFFFFFu)
        return {};

    CMemFile out;
    out.Write(kResourceLibraryMagic, 4);
    WriteLE<DWORD>(out, kResourceLibraryVersion);
    WriteLE<DWORD>(out, static_cast<DWORD>(entries.size()));
    uint64_t offset = dirSize;
    for (const ResourceEntry& e : entries) {
        WriteLE<BYTE>(out, static_cast<BYTE>(e.type.size()));
        out.Write(e.type.data(), static_cast<UINT>(e.type.size()));
        WriteLE<int32_t>(out, e.id);
        WriteLE<DWORD>(out, static_cast<DWORD>(offset));
        WriteLE<DWORD>(out, static_cast<DWORD>(e.data.size()));
        offset += e.data.size();
    }
    for (const ResourceEntry& e : entries)
        if (!e.data.empty())
            out.Write(e.data.data(), static_cast<UINT>(e.data.size()));
    return out.Detach();
}
