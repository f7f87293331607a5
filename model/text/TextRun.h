// CTextRun: a stretch of UTF-16 text with one character format (face, size in twips, bold,
// italic, outline, vertical offset, spacing, character set) and whether a line ends after it.
// The run owns its text buffer, whose capacity the file record keeps.
#pragma once

#include "platform/File.h"
#include "platform/Fonts.h"
#include "qel/vector/QelVectorRender.h"

#include <string>
#include <string_view>
#include <vector>

class CTextRun {
public:
    CTextRun() = default;
    CTextRun(const CTextRun& other) { Assign(other); }
    CTextRun& operator=(const CTextRun& other) {
        Assign(other);
        return *this;
    }
    CTextRun(CTextRun&&) noexcept = default;
    CTextRun& operator=(CTextRun&&) noexcept = default;
    virtual ~CTextRun() = default;

    // Copies the text into the buffer when it fits with its terminator; otherwise a new
    // zero-filled buffer of length + 20 units replaces it.
    void SetText(std::u16string_view text);
    // Appends a zero-terminated text in place when it fits; otherwise the text so far moves into
    // a new zero-filled buffer of the total length + 20 units. Null does nothing.
    void AppendText(const WCHAR* text);
    // Copies every format field and the text (a buffer of the source's capacity, or none).
    void Assign(const CTextRun& other);

    // The zero-terminated text, null for a run without text.
    const WCHAR* GetText() const { return m_text.empty() ? nullptr : m_text.data(); }
    std::u16string_view GetTextView() const;
    // Units before the terminator; 0 without text.
    UINT GetLength() const { return static_cast<UINT>(GetTextView().size()); }
    UINT GetCapacity() const { return static_cast<UINT>(m_text.size()); }

    // The record: 72 bytes and two per text unit.
    BOOL Save(CFile& file) const;
    // FALSE on a short read; the run is then left as it was. A record whose text does not fit
    // its capacity gets a buffer one unit larger than the text.
    BOOL Load(CFile& file);

    // Appends the glyph outlines of the text with the pen starting at (x, y) on the baseline
    // and leaves the pen after the last character: each advance, the pair kerning within the
    // run and the spacing (in pixels) between two characters.
    void BuildOutline(HDC hdc, QelVecLib::CQelPathStorage& path, double& x, double& y) const;

    std::string m_strFaceName; // at most 31 characters are kept in the file
    int32_t m_nSize = 0;       // twips
    int32_t m_bBold = 0;
    int32_t m_bItalic = 0;
    int32_t m_bOutline = 0;
    int32_t m_nOffset = 0;  // points, positive moves the run down
    int32_t m_nSpacing = 0; // extra advance after each character but the last
    int32_t m_bLineBreak = 0;
    BYTE m_nCharSet = DEFAULT_CHARSET;

private:
    std::vector<WCHAR> m_text; // the buffer: capacity units, zero-terminated text; empty = none
};

// The run's font: height from the size in whole points at the device's resolution, weight
// 700 for bold, the italic flag, character set, antialiased quality and the face name.
LOGFONT GetTextRunFont(const CTextRun& run, HDC hdc);
