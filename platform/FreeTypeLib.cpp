#include "platform/FreeTypeLib.h"

FT_Library GetFreeTypeLibrary() {
    // Never freed: fonts held by other statics may be released after this one would be
    // destroyed, and the process end reclaims it anyway.
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

std::mutex& FreeTypeLock() {
    static std::mutex lock;
    return lock;
}
