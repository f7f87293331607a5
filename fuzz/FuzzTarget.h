// A fuzz target: one function taking arbitrary bytes. The same function is driven by libFuzzer
// (clang builds) and by the corpus replay that ctest runs (any compiler).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

using FuzzFunction = int (*)(const uint8_t* data, size_t size);

// Targets by name, filled by VANTORA_FUZZ_TARGET before main runs.
std::map<std::string, FuzzFunction>& FuzzTargets();
bool RegisterFuzzTarget(const char* name, FuzzFunction function);

// Defines the target NAME; the file is fuzz/targets/NAME.cpp and its corpus folders are named
// NAME too. The body returns 0.
#define VANTORA_FUZZ_TARGET(NAME)                                                                  \
    static int FuzzTarget_##NAME(const uint8_t* data, size_t size);                                \
    [[maybe_unused]] static const bool g_fuzzTargetRegistered_##NAME =                             \
        RegisterFuzzTarget(#NAME, &FuzzTarget_##NAME);                                             \
    static int FuzzTarget_##NAME(const uint8_t* data, size_t size)

// Stops the run with a message when an invariant of the code under test is broken; libFuzzer
// and the replay both report the abort with the input that caused it.
[[noreturn]] void FuzzFail(const char* what);
#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            FuzzFail(#cond);                                                                       \
    } while (0)
