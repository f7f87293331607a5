// Helpers of the project-file tests: byte builders, test images and the invalid-file check.
#pragma once

#include "dib/DibHelpers.h"
#include "platform/BinaryIO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using Bytes = std::vector<BYTE>;

inline void AppendLE32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(BYTE(v >> (8 * i)));
}

inline void AppendText(Bytes& out, const char* text) {
    out.insert(out.end(), text, text + std::strlen(text));
}

inline void PutLE32(Bytes& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = BYTE(v >> (8 * i));
}

inline uint32_t GetLE32(const Bytes& bytes, size_t at) {
    return DecodeLE<uint32_t>(&bytes[at]);
}

// The read must raise the invalid-file exception (cause 6, no OS error) naming the file.
inline void ExpectInvalidFile(const std::function<void()>& read,
                              const std::string& path = "test.vtb") {
    try {
        read();
        ADD_FAILURE() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
        EXPECT_EQ(e.m_lOsError, -1);
        EXPECT_EQ(e.m_strFileName, path);
    }
}

// A 32-bit image with long runs, single pixels and alpha of every kind, all depending on seed.
inline DibPtr MakeTestImage(int w, int h, uint32_t seed) {
    DibPtr dib(CreateDibImage(w, h, 32, 0));
    uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y) {
        BYTE* row = GetDibRow(dib.get(), y);
        for (int x = 0; x < w * 4; ++x) {
            state = state * 214013u + 2531011u;
            const int plane = x % 4;
            // Blue and alpha in runs, green in steps, red noisy.
            row[x] = plane == 0   ? BYTE((x / 4 / 37 + y) * 40)
                     : plane == 1 ? BYTE(x / 4 / 3 + seed)
                     : plane == 2 ? BYTE(state >> 16)
                                  : BYTE((x / 4 + y) % 200 < 100 ? 255 : state >> 20);
        }
    }
    return dib;
}

inline bool SamePixels(const BITMAPINFOHEADER* a, const BITMAPINFOHEADER* b) {
    return a && b && a->biWidth == b->biWidth && a->biHeight == b->biHeight &&
           a->biBitCount == 32 && b->biBitCount == 32 &&
           std::memcmp(GetDibImageBits(a), GetDibImageBits(b),
                       size_t(a->biWidth) * 4 * size_t(a->biHeight)) == 0;
}
