// How much memory the system could still give this process: what long operations check before
// they start, so that they refuse work that cannot fit rather than fail part-way; and giving
// back what the process has freed.
#pragma once

#include <cstdint>
#include <functional>

// Bytes the system could hand out now without swapping; 0 when it cannot tell.
uint64_t GetAvailableMemory();

// Replaces the answer (tests); an empty function restores the system's.
void SetAvailableMemoryHook(std::function<uint64_t()> hook);

// Hands the memory the process has freed back to the system (the allocator keeps it otherwise):
// after a document is closed or replaced. Nothing where the allocator cannot.
void ReleaseFreeMemory();

// Bytes of this process in physical memory now; 0 when it cannot tell.
uint64_t GetResidentMemory();
