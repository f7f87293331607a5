// The application's two symbol-font slots: the first holds "Webdings", the next free one
// "Wingdings". Where either face is not installed, the platform's stand-in serves it under the
// same name (see platform/FontResolver.h), so both slots are normally filled.
#pragma once

#include "platform/Fonts.h"

#include <array>
#include <functional>

using SymbolFontSlots = std::array<FontPtr, 2>;

// Whether a font of the face can be made: the TrueType family is installed, or the stand-in
// can serve it.
bool IsSymbolFaceAvailable(const char* face);

// Makes the fonts for the slots (height 20, symbol character set); a face that is not available
// leaves its slot empty, and Wingdings then moves up into the first slot when Webdings is
// missing. `available` answers for "Webdings" and "Wingdings".
SymbolFontSlots
CreateSymbolFonts(const std::function<bool(const char* face)>& available = IsSymbolFaceAvailable);

// The application's slots (CVantoraApp::m_hSymbolFonts): empty until start-up fills them with
// CreateSymbolFonts; symbol outlines take their fonts from here.
SymbolFontSlots& AppSymbolFonts();
