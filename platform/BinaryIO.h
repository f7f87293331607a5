// Little-endian field-by-field reading and writing of records on a CFile. Records are never
// copied as structs, so their layout does not depend on the compiler or the pointer size.
#pragma once

#include "platform/File.h"

#include <bit>
#include <cstring>
#include <type_traits>

template <class T>
concept BinaryField = std::is_arithmetic_v<T> || std::is_enum_v<T>;

template <BinaryField T> void EncodeLE(T value, BYTE* out) {
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
        EncodeLE(std::bit_cast<U>(value), out);
    } else {
        using U = std::make_unsigned_t<std::conditional_t<std::is_enum_v<T>, int32_t, T>>;
        U u = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            out[i] = static_cast<BYTE>(u >> (8 * i));
    }
}

template <BinaryField T> T DecodeLE(const BYTE* in) {
    if constexpr (std::is_floating_point_v<T>) {
        using U = std::conditional_t<sizeof(T) == 8, uint64_t, uint32_t>;
        return std::bit_cast<T>(DecodeLE<U>(in));
    } else {
        using U = std::make_unsigned_t<std::conditional_t<std::is_enum_v<T>, int32_t, T>>;
        U u = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            u |= static_cast<U>(static_cast<U>(in[i]) << (8 * i));
        return static_cast<T>(u);
    }
}

template <BinaryField T> void WriteLE(CFile& file, T value) {
    BYTE buf[sizeof(T)];
    EncodeLE(value, buf);
    file.Write(buf, sizeof(T));
}

// False on a short read; the value is left as it was.
template <BinaryField T> bool TryReadLE(CFile& file, T& value) {
    BYTE buf[sizeof(T)];
    if (file.Read(buf, sizeof(T)) != sizeof(T))
        return false;
    value = DecodeLE<T>(buf);
    return true;
}

// Raises the invalid-file exception with the file's path on a short read.
template <BinaryField T> T ReadLE(CFile& file) {
    T value{};
    if (!TryReadLE(file, value))
        AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
    return value;
}

// Reads exactly count bytes or raises the invalid-file exception.
inline void ReadExact(CFile& file, void* buffer, UINT count) {
    if (file.Read(buffer, count) != count)
        AfxThrowFileException(CFileException::invalidFile, -1, file.GetFilePath());
}
