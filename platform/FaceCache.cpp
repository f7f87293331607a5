/*
 * Finds or opens the FreeType face for a font source and keeps the open ones in a list ordered by
 * use. GetSharedFace holds the cache lock through both the search and the opening, so two threads
 * asking for the same font get one face. Opening takes the FreeType lock inside the cache lock;
 * code that already holds the FreeType lock must therefore not call GetSharedFace.
 */
#include "platform/FaceCache.h"

#include "platform/FreeTypeLib.h"

#include <list>
#include <string>
#include <utility>

namespace {

// A font in memory is identified by the address of its bytes, not by their content. The cached
// face shares ownership of those bytes, so the address cannot pass to another font while the entry
// stands.
struct SFaceKey {
    std::string path;
    const std::vector<BYTE>* data = nullptr;
    int index = 0;
    bool operator==(const SFaceKey&) const = default;
};

struct SFaceCache {
    std::mutex lock;
    // Most recently used first.
    std::list<std::pair<SFaceKey, std::shared_ptr<SSharedFace>>> faces;
};

// Never destroyed: fonts may be released while other statics are torn down.
SFaceCache& Cache() {
    static SFaceCache* cache = new SFaceCache;
    return *cache;
}

// Picks the character map the way the Windows font mapper reads a font: a Unicode map when
// there is one, else the symbol map. True for the symbol map.
bool SelectCharMap(FT_Face face) {
    // A font with both a 3/1 and a 3/0 map gets the 3/1 map and the result false; the symbol map
    // counts only when no Unicode map of any platform was found.
    FT_CharMap unicodeFull = nullptr, unicodeBmp = nullptr, unicodeOther = nullptr,
               symbol = nullptr;
    for (int i = 0; i < face->num_charmaps; ++i) {
        FT_CharMap map = face->charmaps[i];
        if (map->platform_id == 3 && map->encoding_id == 10)
            unicodeFull = map;
        else if (map->platform_id == 3 && map->encoding_id == 1)
            unicodeBmp = map;
        else if (map->platform_id == 3 && map->encoding_id == 0)
            symbol = map;
        else if (map->encoding == FT_ENCODING_UNICODE && !unicodeOther)
            unicodeOther = map;
    }
    FT_CharMap chosen = unicodeFull ? unicodeFull : unicodeBmp ? unicodeBmp : unicodeOther;
    if (chosen) {
        FT_Set_Charmap(face, chosen);
        return false;
    }
    if (symbol) {
        FT_Set_Charmap(face, symbol);
        return true;
    }
    return false;
}

std::shared_ptr<SSharedFace> OpenFace(const SFontSource& source) {
    FT_Library library = GetFreeTypeLibrary();
    if (!library || !source.IsValid())
        return nullptr;
    auto shared = std::make_shared<SSharedFace>();
    // Stored before the opening, because FreeType reads the bytes in place and does not copy them.
    shared->data = source.data;
    std::lock_guard guard(FreeTypeLock());
    const FT_Error error =
        source.data ? FT_New_Memory_Face(library, source.data->data(),
                                         static_cast<FT_Long>(source.data->size()), source.index,
                                         &shared->face)
                    : FT_New_Face(library, source.path.c_str(), source.index, &shared->face);
    if (error != 0) {
        shared->face = nullptr;
        return nullptr;
    }
    // A face with fixed bitmaps only, or without an em size to scale by, is refused.
    if (!FT_IS_SCALABLE(shared->face) || shared->face->units_per_EM == 0) {
        FT_Done_Face(shared->face);
        // Cleared so that the destructor does not close the face a second time.
        shared->face = nullptr;
        return nullptr;
    }
    shared->symbolMap = SelectCharMap(shared->face);
    return shared;
}

} // namespace

// The body runs before the members are destroyed, so a memory font's bytes still exist while
// FreeType closes the face.
SSharedFace::~SSharedFace() {
    if (face) {
        std::lock_guard guard(FreeTypeLock());
        FT_Done_Face(face);
    }
}

std::shared_ptr<SSharedFace> GetSharedFace(const SFontSource& source) {
    const SFaceKey key{source.data ? std::string() : source.path, source.data.get(), source.index};
    SFaceCache& cache = Cache();
    // Declared before the guard: locals are destroyed in reverse order, so the cache lock is
    // released before this reference goes.
    std::shared_ptr<SSharedFace> evicted;
    std::lock_guard guard(cache.lock);
    for (auto it = cache.faces.begin(); it != cache.faces.end(); ++it) {
        if (it->first == key) {
            // Relinks the node at the front without copying; the iterator stays valid for the
            // return.
            cache.faces.splice(cache.faces.begin(), cache.faces, it);
            return it->second;
        }
    }
    std::shared_ptr<SSharedFace> face = OpenFace(source);
    if (!face)
        return nullptr;
    cache.faces.emplace_front(key, face);
    if (cache.faces.size() > kFaceCacheSize) {
        // Closed once the lock is let go, should no font hold it any more.
        evicted = std::move(cache.faces.back().second);
        cache.faces.pop_back();
    }
    return face;
}
