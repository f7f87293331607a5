// Private to the font layer: the FreeType faces of the process, each opened once per font file
// (or font held in memory) and face index and shared by every font made from it, whatever its
// size: a face is read unscaled and each font scales what it reads. The cache keeps the faces
// used last; one dropped from it closes when the last font using it goes. Safe to use from any
// thread.
#pragma once

#include "platform/FontResolver.h"

#include <memory>
#include <mutex>

struct FT_FaceRec_; // FreeType's face, FT_Face

// One opened face. Its glyph slot and size state are shared, so every use holds `lock`.
struct SSharedFace {
    FT_FaceRec_* face = nullptr;
    std::mutex lock;
    // The character map is chosen once: the symbol map when the face has no Unicode map.
    bool symbolMap = false;
    // A memory font's bytes, which FreeType reads for as long as the face is open.
    std::shared_ptr<const std::vector<BYTE>> data;

    SSharedFace() = default;
    SSharedFace(const SSharedFace&) = delete;
    SSharedFace& operator=(const SSharedFace&) = delete;
    ~SSharedFace();
};

// The face of the source's file (or bytes) and index, opened on first use; null when it cannot
// be opened as a scalable face (asked again next time).
std::shared_ptr<SSharedFace> GetSharedFace(const SFontSource& source);

// How many faces the cache keeps open at most.
constexpr size_t kFaceCacheSize = 16;
