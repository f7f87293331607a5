// Finding the font file behind a LOGFONT: the fonts this process added from memory first, then
// fontconfig, which substitutes a face that is not installed the way its rules say ("Arial"
// becomes its metric-compatible Liberation face). The two symbol faces "Webdings" and
// "Wingdings", when not installed, are served by a free symbol font (Symbola) with a fixed
// code mapping, the same on every machine.
#pragma once

#include "platform/FontTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SFontSource {
    std::string path;                              // the file, empty for a memory font
    std::shared_ptr<const std::vector<BYTE>> data; // a memory font's bytes
    int index = 0;                                 // face index inside the file
    // A stand-in symbol font: the codes 0xF020..0xF0FF (and 0x20..0xFF) map to
    // symbolBase + (code & 0xFF); 0 for an ordinary font.
    char32_t symbolBase = 0;
    bool syntheticBold = false;
    bool syntheticItalic = false;

    bool IsValid() const { return !path.empty() || data; }
};

// The source for a LOGFONT's face name, weight and italic flag; invalid when no font at all
// can be found. A name that is no family but one with a foundry tag, as a toolkit lists a
// family two foundries share ("Nimbus Roman [urw]"), finds that family's face of that foundry.
SFontSource ResolveFontSource(const LOGFONT& lf);

// Every family name of the scalable fonts a face name finds (each name an installed font
// carries, and the fonts added from memory), sorted, each once.
std::vector<std::string> ListInstalledFontFamilies();

// A TrueType family of this exact name (case-sensitive) is installed or was added from memory.
bool IsTrueTypeFamilyInstalled(std::string_view family);

// Code bases of the stand-in for each symbol face: Miscellaneous Symbols and Pictographs for
// "Webdings", Miscellaneous Symbols for "Wingdings".
constexpr char32_t kWebdingsStandInBase = 0x1F300;
constexpr char32_t kWingdingsStandInBase = 0x2600;

// The stand-in symbol font is installed.
bool IsSymbolStandInAvailable();

// Adds a font file held in memory for this process only (TrueType or OpenType; every face of a
// collection). Returns its id, 0 when the bytes hold no usable face.
DWORD AddPrivateFont(const void* data, size_t size);
// Removes a font added by AddPrivateFont; fonts already created from it keep working.
bool RemovePrivateFont(DWORD id);
