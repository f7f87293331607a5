/*
 * Answers memory questions with 0 standing for unknown. An installed hook alone decides the
 * available figure; otherwise the kernel's estimate in /proc comes first, and free pages are
 * counted only when that gives 0. No figure is cached, so each query asks afresh.
 */
#include "platform/SystemMemory.h"

#include <fstream>
#include <sstream>
#include <string>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::function<uint64_t()>& MemoryHook() {
    static std::function<uint64_t()> hook;
    return hook;
}

// The kernel's own estimate of what can be allocated without swapping.
uint64_t MemAvailableFromProc() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemAvailable:", 0) != 0)
            continue;
        // Skips the label's 13 characters; the figure is in KiB, so 2048 gives 2097152 bytes.
        std::istringstream fields(line.substr(13));
        uint64_t kib = 0;
        if (fields >> kib)
            return kib * 1024;
        return 0;
    }
    return 0;
}

uint64_t FreePhysicalPages() {
#if defined(_SC_AVPHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long size = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for what it cannot tell, which must not reach the unsigned product.
    if (pages > 0 && size > 0)
        return uint64_t(pages) * uint64_t(size);
#endif
    return 0;
}

} // namespace

uint64_t GetAvailableMemory() {
    // A hook's 0 is returned as it is, without falling back to the system.
    if (const auto& hook = MemoryHook())
        return hook();
    if (const uint64_t bytes = MemAvailableFromProc())
        return bytes;
    return FreePhysicalPages();
}

void SetAvailableMemoryHook(std::function<uint64_t()> hook) {
    MemoryHook() = std::move(hook);
}

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

uint64_t GetResidentMemory() {
    // The second field of statm: resident pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
#if defined(_SC_PAGESIZE)
    const long page = sysconf(_SC_PAGESIZE);
    return page > 0 ? resident * uint64_t(page) : 0;
#else
    return 0;
#endif
}
