// A rich-edit control in memory: text with paragraph marks (U+000D) and one character format
// per unit, lines as paragraphs, and a log of the selections it was given.
#pragma once

#include "platform/RichEdit.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Stands in for a rich-edit control by keeping a UTF-16 text and a parallel array of character
// formats, so code written against IRichEditCtrl can run without a window. SetTextEx fills both,
// and the line queries find paragraphs by searching the text for U+000D. The range given to SetSel
// decides which formats the selection calls read or change, while FormatAt reaches a unit's format
// directly.
class CFakeRichEdit : public IRichEditCtrl {
public:
    // The format of every unit after SetTextEx.
    CHARFORMAT2 m_default = MakeFormat("Arial", 240);
    std::vector<std::pair<LONG, LONG>> m_selections;
    // Hide calls minus show calls, so balanced use brings it back to 0.
    int m_hidden = 0;

    static CHARFORMAT2 MakeFormat(const char* face, LONG twips) {
        CHARFORMAT2 cf{};
        cf.dwMask = CFM_FACE | CFM_SIZE | CFM_OFFSET | CFM_SPACING | CFM_BOLD | CFM_ITALIC |
                    CFM_OUTLINE | CFM_CHARSET;
        cf.yHeight = twips;
        cf.bCharSet = 0;
        // The struct starts zeroed and the last byte is never written, so a face name that is cut
        // still ends in a null.
        std::strncpy(cf.szFaceName, face, sizeof cf.szFaceName - 1);
        return cf;
    }

    void SetTextEx(const std::u16string& text) override {
        m_text.clear();
        for (size_t i = 0; i < text.size(); ++i) {
            // The CR of a CR LF pair is dropped and its LF becomes the mark, so "a\r\nb" is stored
            // as three units.
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            m_text += text[i] == u'\n' ? u'\r' : text[i];
        }
        m_formats.assign(m_text.size() + 1, m_default); // and the final paragraph mark
    }
    std::u16string GetTextEx() const override { return m_text; }

    int GetLineCount() const override {
        return 1 + static_cast<int>(std::count(m_text.begin(), m_text.end(), u'\r'));
    }
    int LineIndex(int line) const override {
        int start = 0;
        for (int i = 0; i < line; ++i)
            start = static_cast<int>(m_text.find(u'\r', start)) + 1;
        return start;
    }
    // Counts from charIndex, not from the line's start: in "ab\rcd" index 1 gives 1.
    int LineLength(int charIndex) const override {
        const size_t end = m_text.find(u'\r', charIndex);
        return static_cast<int>((end == std::u16string::npos ? m_text.size() : end) - charIndex);
    }

    void SetSel(LONG start, LONG end) override {
        m_start = start;
        m_end = end;
        m_selections.emplace_back(start, end);
    }
    void GetSel(LONG& start, LONG& end) const override {
        start = m_start;
        end = m_end;
    }
    void HideSelection(BOOL hide) override { m_hidden += hide ? 1 : -1; }

    void SetSelectionCharFormat(const CHARFORMAT2& cf) override {
        // The end is exclusive and clamped to the formats, so a selection may run past the text;
        // an empty one changes nothing.
        for (LONG i = m_start; i < m_end && i < LONG(m_formats.size()); ++i)
            Apply(m_formats[i], cf);
    }
    void GetSelectionCharFormat(CHARFORMAT2& cf) const override {
        // A mixed selection reports its first unit's format, with no mask bits cleared for
        // differences.
        cf = m_start < LONG(m_formats.size()) ? m_formats[m_start] : m_default;
    }

    const CHARFORMAT2& FormatAt(size_t i) const { return m_formats.at(i); }
    CHARFORMAT2& FormatAt(size_t i) { return m_formats.at(i); }

private:
    static void Apply(CHARFORMAT2& to, const CHARFORMAT2& from) {
        if (from.dwMask & CFM_FACE)
            std::memcpy(to.szFaceName, from.szFaceName, sizeof to.szFaceName);
        if (from.dwMask & CFM_SIZE)
            to.yHeight = from.yHeight;
        if (from.dwMask & CFM_OFFSET)
            to.yOffset = from.yOffset;
        if (from.dwMask & CFM_SPACING)
            to.sSpacing = from.sSpacing;
        if (from.dwMask & CFM_CHARSET)
            to.bCharSet = from.bCharSet;
        // One constant serves as mask and effect bit, since the CFM_ and CFE_ values of these
        // three are equal. Effects outside the mask keep their state.
        for (DWORD bit : {CFE_BOLD, CFE_ITALIC, CFE_OUTLINE})
            if (from.dwMask & bit)
                to.dwEffects = (to.dwEffects & ~bit) | (from.dwEffects & bit);
    }

    std::u16string m_text;
    std::vector<CHARFORMAT2> m_formats;
    LONG m_start = 0;
    LONG m_end = 0;
};
