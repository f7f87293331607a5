// Random-access reads for the header probe: over memory, or over a file read piece by piece so
// that a header far into a large file costs only the bytes it needs.
#pragma once

#include "platform/BinaryIO.h"
#include "platform/File.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <string>

namespace QelImageIO {

class CByteSource {
public:
    // Reads a probe may make: walks over a hostile file (one-byte blocks, endless fill bytes)
    // end there instead of reading a huge file piece by piece.
    static constexpr uint64_t kMaxReads = uint64_t(1) << 21;

    virtual ~CByteSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies n bytes from the offset; false when they are not all there or the reads are spent.
    bool ReadAt(uint64_t offset, void* out, size_t n) const {
        return m_nReads++ < kMaxReads && Fetch(offset, out, n);
    }

    template <BinaryField T> bool LE(uint64_t offset, T& value) const {
        BYTE b[sizeof(T)];
        if (!ReadAt(offset, b, sizeof(T)))
            return false;
        value = DecodeLE<T>(b);
        return true;
    }
    template <BinaryField T> bool BE(uint64_t offset, T& value) const {
        BYTE b[sizeof(T)], swapped[sizeof(T)];
        if (!ReadAt(offset, b, sizeof(T)))
            return false;
        for (size_t i = 0; i < sizeof(T); ++i)
            swapped[i] = b[sizeof(T) - 1 - i];
        value = DecodeLE<T>(swapped);
        return true;
    }
    // Little-endian or big-endian by the flag.
    template <BinaryField T> bool Read(uint64_t offset, bool bigEndian, T& value) const {
        return bigEndian ? BE(offset, value) : LE(offset, value);
    }

protected:
    virtual bool Fetch(uint64_t offset, void* out, size_t n) const = 0;

private:
    mutable uint64_t m_nReads = 0;
};

class CMemorySource : public CByteSource {
public:
    CMemorySource(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {}
    uint64_t Size() const override { return m_size; }

protected:
    bool Fetch(uint64_t offset, void* out, size_t n) const override;

private:
    const BYTE* m_data;
    size_t m_size;
};

class CFileSource : public CByteSource {
public:
    explicit CFileSource(const std::string& path);
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;

    bool IsOpen() const { return m_bOpen; }
    uint64_t Size() const override { return m_size; }

protected:
    bool Fetch(uint64_t offset, void* out, size_t n) const override;

private:
    mutable CFile m_file;
    bool m_bOpen = false;
    uint64_t m_size = 0;
};

} // namespace QelImageIO
