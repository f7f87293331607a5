#include "platform/FontResolver.h"

#include "platform/FontFamilies.h"
#include "platform/FreeTypeLib.h"
#include "platform/Utf16.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace {

// One entry per face of an added file; the faces of one file share its id and its bytes.
struct SPrivateFont {
    DWORD id;
    std::string family;
    bool bold;
    bool italic;
    int index;
    std::shared_ptr<const std::vector<BYTE>> data;
};

struct SResolverState {
    std::mutex lock;
    std::vector<SPrivateFont> privateFonts;
    // Starts at 1 because AddPrivateFont returns 0 for failure.
    DWORD nextId = 1;
    std::map<std::string, SFontSource> cache;
    // Unset means not looked up yet, and an empty string means looked up and not found, so the
    // search runs once.
    std::optional<std::string> standInPath;
};

// Never destroyed: fonts may be created while other statics are torn down.
SResolverState& State() {
    static SResolverState* state = new SResolverState;
    return *state;
}

// The casts to unsigned char matter: UTF-8 bytes above 0x7F may be negative as char, which
// std::tolower does not accept.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The static runs FcInit once, even with several threads, and remembers a failure.
bool InitFontconfig() {
    static const bool ok = FcInit() == FcTrue;
    return ok;
}

bool IsBold(const LOGFONT& lf) {
    return lf.lfWeight >= 600;
}

// A name that fills all LF_FACESIZE units has no terminator, so the count is bounded by the array
// too.
std::string FaceNameOf(const LOGFONT& lf) {
    size_t n = 0;
    while (n < LF_FACESIZE && lf.lfFaceName[n])
        ++n;
    return Utf16ToUtf8(std::u16string_view(lf.lfFaceName, n));
}

struct SFontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using FontSetPtr = std::unique_ptr<FcFontSet, SFontSetDeleter>;

// The faces fontconfig lists of the family and the foundry (each any when empty), the scalable
// ones alone when asked, holding the properties named; null when there are none.
FontSetPtr ListFaces(const std::string& family, const std::string& foundry, bool scalableOnly,
                     std::initializer_list<const char*> properties) {
    if (!InitFontconfig())
        return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!foundry.empty())
        FcPatternAddString(pattern, FC_FOUNDRY, reinterpret_cast<const FcChar8*>(foundry.c_str()));
    if (scalableOnly)
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcObjectSet* objects = FcObjectSetCreate();
    for (const char* property : properties)
        FcObjectSetAdd(objects, property);
    // The pattern and the object set may go once the list is made, but the strings a caller reads
    // belong to the returned set.
    FontSetPtr set(FcFontList(nullptr, pattern, objects));
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return set && set->nfont > 0 ? std::move(set) : nullptr;
}

// The files of the fonts whose family is `family` (exactly, or ignoring case) and whose format
// is TrueType. Called with the state's lock held.
std::vector<std::pair<std::string, int>> FindTrueTypeFiles(std::string_view family,
                                                           bool ignoreCase) {
    std::vector<std::pair<std::string, int>> files;
    // An empty family would put no limit on the list and return the files of every family.
    if (family.empty())
        return files;
    const FontSetPtr set =
        ListFaces(std::string(family), {}, false, {FC_FAMILY, FC_FONTFORMAT, FC_FILE, FC_INDEX});
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* format = nullptr;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
            std::string_view(reinterpret_cast<const char*>(format)) != "TrueType")
            continue;
        bool named = false;
        FcChar8* value = nullptr;
        // A font can carry several family names, and fontconfig's own comparison ignores case and
        // blanks, so the names are compared again here.
        for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &value) == FcResultMatch; ++k) {
            const std::string_view candidate(reinterpret_cast<const char*>(value));
            if (ignoreCase ? EqualsNoCase(candidate, family) : candidate == family)
                named = true;
        }
        FcChar8* file = nullptr;
        int index = 0;
        if (!named || FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        files.emplace_back(reinterpret_cast<const char*>(file), index);
    }
    return files;
}

// The result points into state.privateFonts, so it is valid only while the lock is held and the
// list unchanged.
const SPrivateFont* FindPrivateFont(SResolverState& state, std::string_view family, bool bold,
                                    bool italic, bool ignoreCase) {
    const SPrivateFont* best = nullptr;
    int bestScore = -1;
    for (const SPrivateFont& font : state.privateFonts) {
        if (!(ignoreCase ? EqualsNoCase(font.family, family) : font.family == family))
            continue;
        // Weight counts more than slant. Asked for bold italic, a bold face scores 2, an italic
        // one 1 and a regular one 0; even 0 is taken when nothing is better, and the first of
        // equals wins.
        const int score = (font.bold == bold ? 2 : 0) + (font.italic == italic ? 1 : 0);
        if (score > bestScore) {
            best = &font;
            bestScore = score;
        }
    }
    return best;
}

const std::string& StandInPath(SResolverState& state) {
    if (!state.standInPath) {
        const auto files = FindTrueTypeFiles("Symbola", false);
        state.standInPath = files.empty() ? std::string() : files.front().first;
    }
    return *state.standInPath;
}

// fontconfig lists a scalable face of the family (its names compared as fontconfig compares
// them, case and blanks aside), and of the foundry when one is given.
bool HasScalableFace(const std::string& family, const std::string& foundry) {
    return ListFaces(family, foundry, true, {FC_FILE}) != nullptr;
}

struct SFamilyRequest {
    std::string family;
    std::string foundry; // empty: any
};

// What a face name asks fontconfig for. A name that is no family but a family with a foundry
// tag stands for that family, from that foundry where the family has faces from it: fontconfig
// weighs the foundry above the family, so a foundry the family lacks would pick another family.
SFamilyRequest RequestFor(const std::string& name) {
    const auto tag = SplitFoundryTag(name);
    // "Nimbus Roman [urw]" becomes "Nimbus Roman" from "urw" when the family has such faces, else
    // the family alone. An unknown family keeps the whole name.
    if (!tag || HasScalableFace(name, {}) || !HasScalableFace(tag->family, {}))
        return {name, {}};
    return {tag->family, HasScalableFace(tag->family, tag->foundry) ? tag->foundry : std::string()};
}

// fontconfig's best match for the family, foundry, weight and slant, with the synthetic styles
// its rules ask for.
SFontSource MatchWithFontconfig(const SFamilyRequest& request, const LOGFONT& lf) {
    SFontSource source;
    if (!InitFontconfig())
        return source;
    FcPattern* pattern = FcPatternCreate();
    if (!request.family.empty())
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(request.family.c_str()));
    if (!request.foundry.empty())
        FcPatternAddString(pattern, FC_FOUNDRY,
                           reinterpret_cast<const FcChar8*>(request.foundry.c_str()));
    // 0 and below mean no preference, hence 400, and 1000 is the top of the OpenType scale.
    // fontconfig counts differently, so 400 becomes 80 and 700 becomes 200.
    const int weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to come before FcFontMatch: the first applies the configured rules,
    // the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            source.path = reinterpret_cast<const char*>(file);
            FcPatternGetInteger(match, FC_INDEX, 0, &source.index);
            FcBool embolden = FcFalse;
            if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch)
                source.syntheticBold = embolden == FcTrue;
            FcMatrix* matrix = nullptr;
            if (FcPatternGetMatrix(match, FC_MATRIX, 0, &matrix) == FcResultMatch && matrix)
                source.syntheticItalic = matrix->xy != 0;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return source;
}

// The standard style of a face read from its bytes.
bool ReadFaceStyle(const std::vector<BYTE>& bytes, int index, std::string& family, bool& bold,
                   bool& italic, int* faceCount) {
    FT_Library library = GetFreeTypeLibrary();
    if (!library)
        return false;
    std::lock_guard guard(FreeTypeLock());
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), index,
                           &face) != 0)
        return false;
    const bool usable = face->family_name && FT_IS_SCALABLE(face);
    if (usable) {
        family = face->family_name;
        bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    }
    // Set for an unusable face too, so that AddPrivateFont goes on to the faces after it;
    // untouched when the face cannot be opened.
    if (faceCount)
        *faceCount = static_cast<int>(face->num_faces);
    // FreeType reads the bytes in place, so the face must be gone before the caller can free them.
    FT_Done_Face(face);
    return usable;
}

} // namespace

// gcc defines __SANITIZE_ADDRESS__; older clang only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VANTORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTORA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(VANTORA_ADDRESS_SANITIZER)
// fontconfig 2.14 loses a few bytes while it parses its configuration files, once per process,
// outside this code. Its frames carry no symbols, so the whole library is named.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

SFontSource ResolveFontSource(const LOGFONT& lf) {
    SResolverState& state = State();
    const std::string name = FaceNameOf(lf);
    const bool bold = IsBold(lf), italic = lf.lfItalic != 0;
    std::lock_guard guard(state.lock);

    // Private fonts are looked up before the cache and never stored in it, so adding or removing
    // one counts from the next call.
    if (const SPrivateFont* font = FindPrivateFont(state, name, bold, italic, true)) {
        SFontSource source;
        source.data = font->data;
        source.index = font->index;
        source.syntheticBold = bold && !font->bold;
        source.syntheticItalic = italic && !font->italic;
        return source;
    }

    const std::string key = Lower(name) + (bold ? "|b" : "|") + (italic ? "i" : "");
    if (auto it = state.cache.find(key); it != state.cache.end())
        return it->second;

    SFontSource source;
    const SFamilyRequest request = RequestFor(name);
    const std::string& family = request.family;
    const bool webdings = EqualsNoCase(family, "Webdings");
    if ((webdings || EqualsNoCase(family, "Wingdings")) &&
        FindTrueTypeFiles(family, true).empty() && !StandInPath(state).empty()) {
        source.path = StandInPath(state);
        source.symbolBase = webdings ? kWebdingsStandInBase : kWingdingsStandInBase;
        source.syntheticBold = bold;
        source.syntheticItalic = italic;
    } else {
        source = MatchWithFontconfig(request, lf);
    }
    // A result without a file is kept too, so a failed match is not tried again for this key.
    state.cache.emplace(key, source);
    return source;
}

// The name must match in case. The style arguments only rank the faces, so a private font of
// whatever style counts.
bool IsTrueTypeFamilyInstalled(std::string_view family) {
    SResolverState& state = State();
    std::lock_guard guard(state.lock);
    if (FindPrivateFont(state, family, false, false, false))
        return true;
    return !FindTrueTypeFiles(family, false).empty();
}

std::vector<std::string> ListInstalledFontFamilies() {
    std::vector<std::string> families;
    SResolverState& state = State();
    std::lock_guard guard(state.lock);
    for (const SPrivateFont& font : state.privateFonts)
        families.push_back(font.family);
    const FontSetPtr set = ListFaces({}, {}, true, {FC_FAMILY});
    for (int i = 0; set && i < set->nfont; ++i) {
        FcChar8* value = nullptr;
        for (int k = 0; FcPatternGetString(set->fonts[i], FC_FAMILY, k, &value) == FcResultMatch;
             ++k)
            families.emplace_back(reinterpret_cast<const char*>(value));
    }
    // std::unique drops only equal neighbours, hence the sort. Names that differ in case both
    // stay.
    std::sort(families.begin(), families.end());
    families.erase(std::unique(families.begin(), families.end()), families.end());
    return families;
}

bool IsSymbolStandInAvailable() {
    SResolverState& state = State();
    std::lock_guard guard(state.lock);
    return !StandInPath(state).empty();
}

DWORD AddPrivateFont(const void* data, size_t size) {
    // The 2^30 limit keeps the size within FT_Long even where that is 32 bits.
    if (!data || size == 0 || size > (size_t(1) << 30))
        return 0;
    auto bytes = std::make_shared<const std::vector<BYTE>>(static_cast<const BYTE*>(data),
                                                           static_cast<const BYTE*>(data) + size);
    std::vector<SPrivateFont> faces;
    // One until the first face has been read, which sets the real number: a collection of three is
    // read at 0, 1 and 2. If face 0 does not open, the loop ends.
    int faceCount = 1;
    for (int index = 0; index < faceCount && index < 256; ++index) {
        SPrivateFont font{0, {}, false, false, index, bytes};
        if (ReadFaceStyle(*bytes, index, font.family, font.bold, font.italic, &faceCount))
            faces.push_back(std::move(font));
    }
    if (faces.empty())
        return 0;
    SResolverState& state = State();
    // The lock is taken after parsing, so lookups are not held up by it, and an id is used up only
    // by a file with a usable face.
    std::lock_guard guard(state.lock);
    const DWORD id = state.nextId++;
    for (SPrivateFont& font : faces) {
        font.id = id;
        state.privateFonts.push_back(std::move(font));
    }
    return id;
}

// Takes out all the faces added under the id at once; an unknown id changes nothing and gives
// false.
bool RemovePrivateFont(DWORD id) {
    SResolverState& state = State();
    std::lock_guard guard(state.lock);
    const auto removed =
        std::erase_if(state.privateFonts, [id](const SPrivateFont& f) { return f.id == id; });
    return removed > 0;
}
