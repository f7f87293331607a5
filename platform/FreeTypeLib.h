// Private to the font layer: the one FreeType library of the process. FreeType allows faces of
// one library to be created and freed from one thread at a time only, so both go through
// FreeTypeLock(); a face, once open, is used under its own lock (FaceCache.h).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

// The library, initialised on first use; null when FreeType cannot start.
FT_Library GetFreeTypeLibrary();
std::mutex& FreeTypeLock();
