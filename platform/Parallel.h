// Work shared out among the processor's cores, for the long steps of an export. The calling
// thread takes part, and the items are handed out one at a time, so uneven items even out.
#pragma once

#include <cstddef>
#include <functional>

// The most threads ParallelFor runs at once: one per core this process may use, at least 1 and
// at most 8 (banner work is small; more threads only cost their start).
int ParallelThreads();

// Calls work(item, worker) once for every item in [0, count) and returns when every call has
// returned. worker (0 .. ParallelThreads() - 1) names the thread, so that the calls of one
// thread can share state; worker 0 is the calling thread. When a call throws, the items not
// yet started are skipped and the first exception is thrown again here. Runs on the calling
// thread alone when no thread can be started.
void ParallelFor(size_t count, const std::function<void(size_t item, int worker)>& work);

// Items made ahead on the cores and taken in order on the calling thread: make(item, worker),
// as ParallelFor calls work, for a window of items at a time (two a thread, so that only those
// hold what was made for them), then take(item) for each item of the window in order. Stops at
// the first take that returns false and returns false then; true when every item was taken.
bool ParallelAhead(size_t count, const std::function<void(size_t item, int worker)>& make,
                   const std::function<bool(size_t item)>& take);
