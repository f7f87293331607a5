// A cursor over a byte buffer whose every read is checked against the end: a read that does not
// fit fails and leaves the cursor where it was.
#pragma once

#include "platform/BinaryIO.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace QelFormats {

class ByteReader {
public:
    ByteReader(const BYTE* data, size_t size) : m_data(data), m_size(data ? size : 0) {}

    size_t Size() const { return m_size; }
    size_t Pos() const { return m_pos; }
    size_t Remaining() const { return m_size - m_pos; }
    const BYTE* Data() const { return m_data; }
    const BYTE* Here() const { return m_data + m_pos; }

    bool Seek(uint64_t pos) {
        if (pos > m_size)
            return false;
        m_pos = static_cast<size_t>(pos);
        return true;
    }
    bool Skip(uint64_t count) {
        if (count > Remaining())
            return false;
        m_pos += static_cast<size_t>(count);
        return true;
    }
    // Points at the next count bytes and moves past them.
    bool Take(uint64_t count, const BYTE*& bytes) {
        if (count > Remaining())
            return false;
        bytes = m_data + m_pos;
        m_pos += static_cast<size_t>(count);
        return true;
    }

    template <BinaryField T> bool LE(T& value) {
        if (sizeof(T) > Remaining())
            return false;
        value = DecodeLE<T>(m_data + m_pos);
        m_pos += sizeof(T);
        return true;
    }
    template <BinaryField T> bool BE(T& value) {
        if (sizeof(T) > Remaining())
            return false;
        BYTE swapped[sizeof(T)];
        for (size_t i = 0; i < sizeof(T); ++i)
            swapped[i] = m_data[m_pos + sizeof(T) - 1 - i];
        value = DecodeLE<T>(swapped);
        m_pos += sizeof(T);
        return true;
    }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Appends fields to a byte vector.
template <BinaryField T> void PutLE(std::vector<BYTE>& out, T value) {
    BYTE buf[sizeof(T)];
    EncodeLE(value, buf);
    out.insert(out.end(), buf, buf + sizeof(T));
}
template <BinaryField T> void PutBE(std::vector<BYTE>& out, T value) {
    BYTE buf[sizeof(T)];
    EncodeLE(value, buf);
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(buf[sizeof(T) - 1 - i]);
}

} // namespace QelFormats
