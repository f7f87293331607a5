// The LZW minimum code size the GIF writer declares for an image: the fewest bits that hold
// every index the image's data uses, but never fewer than 2 (the format's floor). Anyone who
// measures the writer's output ahead of time must follow the same rule.
#pragma once

namespace QelImageIO {

inline int GifMinimumCodeSize(int largestIndex) {
    int bits = 2;
    while (bits < 8 && (1 << bits) <= largestIndex)
        ++bits;
    return bits;
}

} // namespace QelImageIO
