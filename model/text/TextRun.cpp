/*
 * Holds one formatted stretch of text, moves it to and from a binary record, and turns it into
 * glyph outlines. The text lives in a zero-terminated buffer that may be larger than the text;
 * readers go through GetTextView, which stops at the first zero, so leftovers behind it do no
 * harm. Measuring and drawing must use the same font, which is why both get it from GetTextRunFont
 * with the device context at hand.
 */
#include "model/text/TextRun.h"

#include "platform/BinaryIO.h"
#include "platform/Utf16.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr size_t kFaceBytes = 32;
// The face's 32 bytes and ten four-byte fields; the text units come on top.
constexpr size_t kRunRecordBytes = 72;
// Capacity units kept beyond the text on reading: the writer only ever leaves 20 spare, so a
// larger capacity in a file is cut down rather than allocated.
constexpr uint64_t kMaxSpareCapacity = 65536;

// Windows' MulDiv: a * b / c rounded half away from zero, -1 on overflow or division by 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0)
        return -1;
    const int64_t num = static_cast<int64_t>(a) * b;
    int64_t q = num / c;
    const int64_t r = num % c;
    // Integer division drops the fraction, so a remainder of at least half the divisor moves the
    // result one further from zero: 32 * 96 / 72 is 42 with remainder 48, which gives 43.
    if (2 * std::abs(r) >= std::abs(static_cast<int64_t>(c)))
        q += (num < 0) != (c < 0) ? -1 : 1;
    if (q > std::numeric_limits<int32_t>::max() || q < std::numeric_limits<int32_t>::min())
        return -1;
    return static_cast<int32_t>(q);
}

// The face name as the record stores it: Latin-1 when every character has a Latin-1 code, else
// UTF-8, cut to 31 bytes at a character boundary.
void EncodeFaceName(const std::string& face, char out[kFaceBytes]) {
    // Filling all 32 bytes and copying at most 31 guarantees a terminator and leaves no stray
    // stack bytes in the file.
    std::fill(out, out + kFaceBytes, '\0');
    const std::u16string wide = Utf8ToUtf16(face);
    const bool latin1 = std::all_of(wide.begin(), wide.end(), [](char16_t c) { return c < 0x100; });
    std::string bytes;
    if (latin1) {
        for (char16_t c : wide)
            bytes += static_cast<char>(c);
        bytes.resize(std::min(bytes.size(), kFaceBytes - 1));
    } else {
        bytes = Utf8Prefix(face, kFaceBytes - 1);
    }
    std::copy(bytes.begin(), bytes.end(), out);
}

std::string DecodeFaceName(const char in[kFaceBytes]) {
    // The search ends at the field's last byte, so a name that fills all 32 without a terminator
    // is still read within bounds.
    const std::string_view bytes(in, std::find(in, in + kFaceBytes, '\0') - in);
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    // Bytes that are not valid UTF-8 are taken as Latin-1, where each byte is its own character
    // code. The cast through unsigned char keeps codes above 127 from turning negative.
    std::u16string wide;
    for (char c : bytes)
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return Utf16ToUtf8(wide);
}

} // namespace

std::u16string_view CTextRun::GetTextView() const {
    if (m_text.empty())
        return {};
    const auto end = std::find(m_text.begin(), m_text.end(), u'\0');
    return std::u16string_view(m_text.data(), static_cast<size_t>(end - m_text.begin()));
}

void CTextRun::SetText(std::u16string_view text) {
    if (!m_text.empty() && m_text.size() >= text.size() + 1) {
        std::copy(text.begin(), text.end(), m_text.begin());
        m_text[text.size()] = u'\0';
        return;
    }
    // The 20 extra units include the terminator: "Text" gets 24 units, and up to 23 characters
    // then fit without a new buffer.
    m_text.assign(text.size() + 20, u'\0');
    std::copy(text.begin(), text.end(), m_text.begin());
}

void CTextRun::AppendText(const WCHAR* text) {
    if (!text)
        return;
    const std::u16string_view added(text);
    const size_t length = GetLength();
    if (length + added.size() + 1 <= m_text.size()) {
        std::copy(added.begin(), added.end(), m_text.begin() + length);
        m_text[length + added.size()] = u'\0';
        return;
    }
    // A run without a buffer also comes here, even for an empty text, and then owns 20 zero units.
    std::vector<WCHAR> buffer(length + added.size() + 20, u'\0');
    std::copy_n(m_text.begin(), length, buffer.begin());
    std::copy(added.begin(), added.end(), buffer.begin() + length);
    m_text = std::move(buffer);
}

void CTextRun::Assign(const CTextRun& other) {
    if (this == &other)
        return;
    m_strFaceName = other.m_strFaceName;
    m_nSize = other.m_nSize;
    m_bBold = other.m_bBold;
    m_bItalic = other.m_bItalic;
    m_bOutline = other.m_bOutline;
    m_nOffset = other.m_nOffset;
    m_nSpacing = other.m_nSpacing;
    m_bLineBreak = other.m_bLineBreak;
    m_nCharSet = other.m_nCharSet;
    // Copies the whole buffer, not just the text, so the capacity that Save writes stays the same.
    m_text = other.m_text;
}

BOOL CTextRun::Save(CFile& file) const {
    char face[kFaceBytes];
    EncodeFaceName(m_strFaceName, face);
    file.Write(face, kFaceBytes);
    WriteLE<int32_t>(file, m_nSize);
    WriteLE<uint32_t>(file, m_bBold ? 1 : 0);
    WriteLE<uint32_t>(file, m_bItalic ? 1 : 0);
    WriteLE<uint32_t>(file, m_bOutline ? 1 : 0);
    WriteLE<int32_t>(file, m_nOffset);
    WriteLE<int32_t>(file, m_nSpacing);
    // Capacity and length are both written: the first restores the buffer's size on loading, the
    // second says how many units follow. The terminator itself is not stored.
    WriteLE<uint32_t>(file, GetCapacity());
    const std::u16string_view text = GetTextView();
    WriteLE<uint32_t>(file, static_cast<uint32_t>(text.size()));
    for (char16_t c : text)
        WriteLE<uint16_t>(file, c);
    WriteLE<uint32_t>(file, m_bLineBreak ? 1 : 0);
    WriteLE<uint32_t>(file, m_nCharSet);
    return TRUE;
}

// Reads everything into locals and assigns the members only after the final field, so a record cut
// off anywhere leaves the run as it was.
BOOL CTextRun::Load(CFile& file) {
    char face[kFaceBytes];
    int32_t size = 0, offset = 0, spacing = 0;
    uint32_t bold = 0, italic = 0, outline = 0, capacity = 0, count = 0;
    if (file.Read(face, kFaceBytes) != kFaceBytes || !TryReadLE(file, size) ||
        !TryReadLE(file, bold) || !TryReadLE(file, italic) || !TryReadLE(file, outline) ||
        !TryReadLE(file, offset) || !TryReadLE(file, spacing) || !TryReadLE(file, capacity) ||
        !TryReadLE(file, count))
        return FALSE;
    // The text must be in the file before anything is allocated for it.
    if (uint64_t(count) * 2 > file.GetRemaining())
        return FALSE;
    std::vector<WCHAR> text;
    // With both at 0 no buffer is made, and GetText gives null as for a run that never had text.
    if (count > 0 || capacity > 0) {
        // Room for the terminator comes first, then the stored capacity up to its limit. For 4
        // units of text, a capacity of 24 stays 24, 2 becomes 5 and 1000000 becomes 65540.
        const uint64_t units = std::max<uint64_t>(
            uint64_t(count) + 1, std::min<uint64_t>(capacity, uint64_t(count) + kMaxSpareCapacity));
        text.assign(static_cast<size_t>(units), u'\0');
    }
    for (uint32_t i = 0; i < count; ++i) {
        uint16_t unit = 0;
        if (!TryReadLE(file, unit))
            return FALSE;
        text[i] = unit;
    }
    uint32_t lineBreak = 0, charSet = 0;
    if (!TryReadLE(file, lineBreak) || !TryReadLE(file, charSet))
        return FALSE;

    m_strFaceName = DecodeFaceName(face);
    m_nSize = size;
    m_bBold = bold ? 1 : 0;
    m_bItalic = italic ? 1 : 0;
    m_bOutline = outline ? 1 : 0;
    m_nOffset = offset;
    m_nSpacing = spacing;
    m_text = std::move(text);
    m_bLineBreak = lineBreak ? 1 : 0;
    m_nCharSet = static_cast<BYTE>(charSet & 0xFF);
    return TRUE;
}

void CTextRun::BuildOutline(HDC hdc, QelVecLib::CQelPathStorage& path, double& x, double& y) const {
    QelVecLib::CQelFontEngineBase engine(hdc, GetTextRunFont(*this, hdc));
    const std::u16string_view text = GetTextView();
    for (size_t i = 0; i < text.size(); ++i) {
        GLYPHMETRICS gm{};
        engine.Glyph2Path(text[i], QelVecLib::CQelTransMatrix(1, 0, 0, 1, x, y), path, &gm);
        x += gm.gmCellIncX;
        y -= gm.gmCellIncY;
        // Kerning and spacing need a following character, so the last one adds its plain advance:
        // three characters with a spacing of 2 gain 4 in all.
        if (i + 1 < text.size()) {
            engine.AddKerning(text[i], text[i + 1], &x, &y);
            x += m_nSpacing;
        }
    }
}

// The negative height asks GDI for the character height rather than the cell height. 650 twips
// count as 32 points, which at 96 dots per inch give -43. The outline flag has no part in the
// font.
LOGFONT GetTextRunFont(const CTextRun& run, HDC hdc) {
    LOGFONT lf{};
    // Whole points (truncated), then pixels at the device's resolution.
    lf.lfHeight = -MulDiv(run.m_nSize / 20, GetDeviceCaps(hdc, LOGPIXELSY), 72);
    lf.lfWeight = run.m_bBold > 0 ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = run.m_bItalic ? 1 : 0;
    lf.lfCharSet = run.m_nCharSet;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = ANTIALIASED_QUALITY;
    SetFaceName(lf, run.m_strFaceName);
    return lf;
}
