// How much memory the system could still give this process: what long operations check before
// they start, so that they refuse work that cannot fit rather than fail part-way.
#pragma once

#include <cstdint>
#include <functional>

// Bytes the system could hand out now without swapping; 0 when it cannot tell.
uint64_t GetAvailableMemory();

// Replaces the answer (tests); an empty function restores the system's.
void SetAvailableMemoryHook(std::function<uint64_t()> hook);
