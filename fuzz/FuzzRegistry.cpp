/*
 * Holds the name-to-function table that targets join during static initialisation, and the abort
 * behind FUZZ_CHECK.
 */
#include "fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>

std::map<std::string, FuzzFunction>& FuzzTargets() {
    // Built on first call, because registrations in other files may run before this file's own
    // statics.
    static std::map<std::string, FuzzFunction> targets;
    return targets;
}

bool RegisterFuzzTarget(const char* name, FuzzFunction function) {
    FuzzTargets()[name] = function;
    return true;
}

void FuzzFail(const char* what) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}
