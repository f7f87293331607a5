// The rich-edit control as the model's text transfer sees it: whole text in UTF-16, lines,
// selection and the character format of a selection. The GUI implements it over its text
// editor; tests use a fake. Values and mask bits are numbered as the Windows control's.
#pragma once

#include "platform/WinTypes.h"

#include <string>
#include <string_view>

// CHARFORMAT2 mask bits (what a format carries) and effect bits.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_OUTLINE = 0x00000200;
constexpr DWORD CFM_SPACING = 0x00200000;
constexpr DWORD CFM_CHARSET = 0x08000000;
constexpr DWORD CFM_OFFSET = 0x10000000;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_SIZE = 0x80000000;
constexpr DWORD CFE_BOLD = 0x00000001;
constexpr DWORD CFE_ITALIC = 0x00000002;
constexpr DWORD CFE_OUTLINE = 0x00000200;

// The fields of the control's character format that text runs use.
struct CHARFORMAT2 {
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    LONG yHeight = 0;   // twips
    LONG yOffset = 0;   // twips, positive raises the text
    SHORT sSpacing = 0; // twips
    BYTE bCharSet = 0;
    char szFaceName[32] = {}; // UTF-8, zero-terminated
};

// The face name of a format, and setting it (cut to 31 bytes, never inside a UTF-8 sequence);
// the mask is left as it is.
std::string GetFaceName(const CHARFORMAT2& cf);
void SetFaceName(CHARFORMAT2& cf, std::string_view face);

class IRichEditCtrl {
public:
    virtual ~IRichEditCtrl() = default;

    // Replaces the whole text; each line feed becomes a paragraph mark.
    virtual void SetTextEx(const std::u16string& text) = 0;
    // The whole text, each paragraph mark as one unit (U+000D).
    virtual std::u16string GetTextEx() const = 0;

    // Lines are paragraphs: the text between two paragraph marks.
    virtual int GetLineCount() const = 0;
    // Character index of the first character of a line.
    virtual int LineIndex(int line) const = 0;
    // Length of the line holding the character index, without its paragraph mark.
    virtual int LineLength(int charIndex) const = 0;

    virtual void SetSel(LONG start, LONG end) = 0;
    virtual void GetSel(LONG& start, LONG& end) const = 0;
    virtual void HideSelection(BOOL hide) = 0;

    // Applies the fields named by dwMask to the selection.
    virtual void SetSelectionCharFormat(const CHARFORMAT2& cf) = 0;
    // The selection's format; dwMask names the fields that hold one value over the selection.
    virtual void GetSelectionCharFormat(CHARFORMAT2& cf) const = 0;
};
