#include "AllocationWatch.h"

#include <atomic>

#if defined(__SANITIZE_ADDRESS__)
#define VANTORA_WATCH_ALLOCATIONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTORA_WATCH_ALLOCATIONS 1
#endif
#endif

#ifdef VANTORA_WATCH_ALLOCATIONS
// The sanitizer runtime's own interface (GCC ships the library without its header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace ImageTest {

namespace {

std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};

#ifdef VANTORA_WATCH_ALLOCATIONS
void OnMalloc(const volatile void*, size_t size) {
    if (!g_watching.load(std::memory_order_relaxed))
        return;
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size))
        ;
}
void OnFree(const volatile void*) {}

// Installed while the program starts, before any thread of its own runs, as the runtime asks.
const bool g_installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
#else
const bool g_installed = false;
#endif

} // namespace

CAllocationWatch::CAllocationWatch() {
    g_largest = 0;
    g_watching = true;
}

CAllocationWatch::~CAllocationWatch() {
    g_watching = false;
}

bool CAllocationWatch::Available() {
    return g_installed;
}

size_t CAllocationWatch::Largest() const {
    return g_largest;
}

} // namespace ImageTest
