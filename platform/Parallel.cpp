/*
 * Spreads numbered items over a few threads that draw from one shared atomic counter, with the
 * caller working as worker 0. The first exception is kept under a lock and thrown again once every
 * thread has joined. ParallelAhead builds on this, making a window of items in parallel and then
 * taking them in order.
 */
#include "platform/Parallel.h"

#if defined(__linux__)
#include <sched.h>
#endif

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

int ParallelThreads() {
    // The processors this process may run on, which a container or taskset may hold below the
    // machine's.
    unsigned cores = std::thread::hardware_concurrency();
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        cores = static_cast<unsigned>(CPU_COUNT(&set));
#endif
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into 1.
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void ParallelFor(size_t count, const std::function<void(size_t item, int worker)>& work) {
    const int threads = static_cast<int>(std::min<size_t>(count, size_t(ParallelThreads())));
    if (threads <= 1) {
        for (size_t i = 0; i < count; ++i)
            work(i, 0);
        return;
    }
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    const auto run = [&](int worker) {
        try {
            // Each fetch yields a different index, so no item runs twice. An index drawn after a
            // failure is dropped.
            for (size_t i = next++; i < count && !failed; i = next++)
                work(i, worker);
        } catch (...) {
            failed = true; // first, so the other workers stop while this one records why
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> pool;
    // Reserved before any thread starts: a failed reallocation later would destroy running threads
    // unjoined, which ends the process.
    pool.reserve(size_t(threads - 1));
    try {
        for (int worker = 1; worker < threads; ++worker)
            pool.emplace_back(run, worker);
    } catch (const std::system_error&) {
        // Fewer threads than asked: those started and this one do all the items.
    }
    run(0);
    for (std::thread& t : pool)
        t.join();
    // The joins above make this read safe without the lock.
    if (failure)
        std::rethrow_exception(failure);
}

bool ParallelAhead(size_t count, const std::function<void(size_t item, int worker)>& make,
                   const std::function<bool(size_t item)>& take) {
    // With 8 threads a window is 16 items, so 40 items go in rounds of 16, 16 and 8.
    const size_t window = 2 * size_t(ParallelThreads());
    for (size_t first = 0; first < count; first += window) {
        const size_t made = std::min(window, count - first);
        ParallelFor(made, [&](size_t k, int worker) { make(first + k, worker); });
        for (size_t k = 0; k < made; ++k)
            if (!take(first + k))
                return false;
    }
    return true;
}
