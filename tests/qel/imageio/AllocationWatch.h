// The largest single heap allocation made, by our code or a library's, while a watch is open:
// seen through the address sanitizer's allocator hooks, so only in a build with it.
#pragma once

#include <cstddef>

namespace ImageTest {

class CAllocationWatch {
public:
    CAllocationWatch();
    ~CAllocationWatch();
    CAllocationWatch(const CAllocationWatch&) = delete;
    CAllocationWatch& operator=(const CAllocationWatch&) = delete;

    // Whether allocations are seen at all (false in a build without the address sanitizer).
    static bool Available();
    // The largest allocation since the watch was opened.
    size_t Largest() const;
};

} // namespace ImageTest
