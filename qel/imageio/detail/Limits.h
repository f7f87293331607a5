// Bounds every reader and writer of the library applies before it allocates or indexes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace QelImageIO {

// Largest width or height of an image read or written.
constexpr int kMaxSide = 16384;
// Largest input file read into memory.
constexpr uint64_t kMaxFileBytes = uint64_t(1) << 30;
// Most images one file may hold (animation frames, cursor steps).
constexpr size_t kMaxBlocks = 65536;

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
// Small enough that the fuzzer explores code instead of allocating.
constexpr uint64_t kMaxPixels = uint64_t(1) << 22;
constexpr uint64_t kMaxLoadBytes = uint64_t(96) << 20;
#else
constexpr uint64_t kMaxPixels = uint64_t(kMaxSide) * kMaxSide;
// All images of one load together.
constexpr uint64_t kMaxLoadBytes = (uint64_t(3) << 30) / 2;
#endif

inline bool AdmitsSize(int64_t width, int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t(width) * uint64_t(height) <= kMaxPixels;
}

} // namespace QelImageIO
