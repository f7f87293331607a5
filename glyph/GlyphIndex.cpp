/*
 * Maps a UTF-16 code unit to a glyph index through a font's cmap table. Each lookup starts from
 * nothing: it asks for the table's size, picks an encoding record, copies that record's format-4
 * subtable into a buffer in host byte order, finds the segment holding the code unit and works out
 * the glyph from it. Table reads go through one bounded reader, and a subtable's declared length
 * is checked against its segment count before its arrays are touched. Failures end as glyph 0.
 */
#include "glyph/QelMultilingualFont.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr DWORD kCmapTable = MakeFontTableTag('c', 'm', 'a', 'p');

// Words of the format-4 subtable header, in order.
enum HeaderWord { Format, Length, Language, SegCountX2, SearchRange, EntrySelector, RangeShift };
// The enumerators above serve as word indexes, so 2 * SegCountX2 is the byte position 6 within a
// subtable.
constexpr DWORD kHeaderWords = 7;
constexpr DWORD kHeaderBytes = 2 * kHeaderWords;

// One record in host byte order; offset counts from the start of the cmap table, not from the
// record.
struct SEncodingRecord {
    WORD platformID;
    WORD encodingID;
    DWORD offset;
};

// TrueType data is big-endian, so words are swapped for a little-endian host: 0x1234 becomes
// 0x3412. The cast drops the high bits that the shift leaves in the promoted int.
WORD Swap16(WORD w) {
    return static_cast<WORD>((w >> 8) | (w << 8));
}

DWORD Swap32(DWORD d) {
    return (d >> 24) | ((d >> 8) & 0xFF00u) | ((d << 8) & 0xFF0000u) | (d << 24);
}

// Words of the working buffer, which may be unaligned.
WORD WordAt(const BYTE* buffer, size_t byteOffset) {
    WORD w;
    std::memcpy(&w, buffer + byteOffset, 2);
    return w;
}

void SetWordAt(BYTE* buffer, size_t byteOffset, WORD w) {
    std::memcpy(buffer + byteOffset, &w, 2);
}

// The cmap table through GetFontData, every read bounded by the table's real size: a read that
// would reach past it is not made.
struct SCmapReader {
    HDC dc;
    DWORD tableSize;

    bool Read(DWORD offset, void* buffer, DWORD size) const {
        // The sum is taken in 64 bits, because a 32-bit one could wrap past zero and pass the
        // test.
        if (static_cast<unsigned long long>(offset) + size > tableSize)
            return false;
        // GetFontData returns the number of bytes copied, so an error code or a short read both
        // count as failure.
        return GetFontData(dc, kCmapTable, offset, buffer, size) == size;
    }
};

BOOL ReadCmapEncodingRecord(const SCmapReader& cmap, DWORD index, SEncodingRecord* record) {
    // Records of 8 bytes follow the 4-byte table header: record 2 starts at byte 20.
    const unsigned long long offset = 4ull + 8ull * index;
    if (offset > 0xFFFFFFFFull)
        return FALSE;
    BYTE raw[8];
    if (!cmap.Read(static_cast<DWORD>(offset), raw, sizeof raw))
        return FALSE;
    WORD platform, encoding;
    DWORD subtable;
    std::memcpy(&platform, raw, 2);
    std::memcpy(&encoding, raw + 2, 2);
    std::memcpy(&subtable, raw + 4, 4);
    record->platformID = Swap16(platform);
    record->encodingID = Swap16(encoding);
    record->offset = Swap32(subtable);
    return TRUE;
}

BOOL ReadCmapSubtableHeader(const SCmapReader& cmap, WORD* header, DWORD offset) {
    BOOL ok = TRUE;
    for (DWORD i = 0; i < kHeaderWords; ++i) {
        WORD w = 0;
        const unsigned long long at = static_cast<unsigned long long>(offset) + 2 * i;
        // A failed word does not stop the loop, so the entries are all written; callers must test
        // the result before using them.
        if (at > 0xFFFFFFFFull || !cmap.Read(static_cast<DWORD>(at), &w, 2))
            ok = FALSE;
        header[i] = Swap16(w);
    }
    return ok;
}

// A subtable too short for its header and its four segment arrays is refused.
bool Format4LengthHolds(const WORD* header) {
    const DWORD segments = header[SegCountX2] / 2;
    // 14 header bytes, a 2-byte pad and four 2-byte entries per segment: 2 segments need at least
    // 32 bytes. Later code relies on this to stay inside its buffer.
    return header[Length] >= 16 + 8 * segments;
}

// The header words must already be in host order, since the array positions are computed from
// them.
void SwapCmapFormat4Arrays(BYTE* buffer) {
    const size_t length = WordAt(buffer, 2 * Length);
    const size_t n = WordAt(buffer, 2 * SegCountX2) / 2;
    const size_t endCodes = kHeaderBytes;
    const size_t startCodes = 16 + 2 * n; // after the reserved pad, which stays as read
    for (size_t i = 0; i < n; ++i) {
        // End codes, start codes, deltas and range offsets: for 2 segments they begin at bytes 14,
        // 20, 24 and 28.
        for (size_t array : {endCodes, startCodes, startCodes + 2 * n, startCodes + 4 * n}) {
            const size_t at = array + 2 * i;
            SetWordAt(buffer, at, Swap16(WordAt(buffer, at)));
        }
    }
    // What follows the range offsets is the glyph array; an odd last byte is left as read.
    for (size_t at = 16 + 8 * n; at + 2 <= length; at += 2)
        SetWordAt(buffer, at, Swap16(WordAt(buffer, at)));
}

// buffer holds `length` bytes, the length the header gave when it was read before: a header
// that reads differently now is refused.
BOOL ReadCmapFormat4Subtable(const SCmapReader& cmap, BYTE* buffer, DWORD length, DWORD offset) {
    WORD header[kHeaderWords];
    const BOOL headerRead = ReadCmapSubtableHeader(cmap, header, offset);
    if (!headerRead || header[Format] != 4 || header[Length] != length ||
        !Format4LengthHolds(header))
        return FALSE;
    for (DWORD i = 0; i < kHeaderWords; ++i)
        SetWordAt(buffer, 2 * i, header[i]);
    // Cannot wrap below zero, because the length check above guarantees at least 16 bytes.
    const DWORD rest = header[Length] - kHeaderBytes;
    const unsigned long long at = static_cast<unsigned long long>(offset) + kHeaderBytes;
    if (at > 0xFFFFFFFFull || !cmap.Read(static_cast<DWORD>(at), buffer + kHeaderBytes, rest))
        return FALSE;
    SwapCmapFormat4Arrays(buffer);
    return TRUE;
}

// Fills dst with the selected format-4 subtable; outSize receives its length (0 when there is
// none), so a call with no destination asks for the size.
BOOL GetUnicodeCmapSubtable(const SCmapReader& cmap, BYTE* dst, DWORD dstSize, DWORD* outSize) {
    *outSize = 0;
    WORD numTables = 0;
    if (!cmap.Read(2, &numTables, 2))
        return FALSE;
    numTables = Swap16(numTables);

    bool selected = false;
    SEncodingRecord chosen{};
    for (DWORD i = 0; i < numTables; ++i) {
        SEncodingRecord record;
        // One unreadable record fails the whole call, even if a suitable one was already found.
        if (!ReadCmapEncodingRecord(cmap, i, &record))
            return FALSE;
        // Unicode BMP or Symbol; the last one listed wins.
        if (record.platformID == 3 && (record.encodingID == 1 || record.encodingID == 0)) {
            chosen = record;
            selected = true;
        }
    }
    if (!selected)
        return FALSE;

    WORD header[kHeaderWords];
    if (!ReadCmapSubtableHeader(cmap, header, chosen.offset) || header[Format] != 4 ||
        !Format4LengthHolds(header))
        return FALSE;
    const DWORD length = header[Length];
    *outSize = length;
    // A size query also returns FALSE here, but with outSize already set.
    if (!dst || dstSize < length)
        return FALSE;

    // Reading into a temporary leaves dst untouched when the second read fails.
    std::unique_ptr<BYTE[]> temp(new (std::nothrow) BYTE[length]);
    if (!temp || !ReadCmapFormat4Subtable(cmap, temp.get(), length, chosen.offset)) {
        *outSize = 0;
        return FALSE;
    }
    std::memcpy(dst, temp.get(), length);
    return TRUE;
}

// Relies on end codes in ascending order: the first one not below the code marks the only possible
// segment. With segments 0x20-0x7E and 0xA0-0xFF, code 0x90 stops at the second, whose start lies
// above it, so it falls in a gap.
BOOL FindCmapSegment(const BYTE* buffer, USHORT code, DWORD* segment) {
    const DWORD n = WordAt(buffer, 2 * SegCountX2) / 2;
    for (DWORD i = 0; i < n; ++i) {
        if (WordAt(buffer, kHeaderBytes + 2 * i) >= code) {
            if (WordAt(buffer, 16 + 2 * n + 2 * i) > code)
                return FALSE;
            *segment = i;
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace

USHORT GetTTUnicodeGlyphIndex(HDC hdc, USHORT codeUnit) {
    const DWORD tableSize = GetFontData(hdc, kCmapTable, 0, nullptr, 0);
    if (tableSize == GDI_ERROR)
        return 0;
    const SCmapReader cmap{hdc, tableSize};

    DWORD size = 0;
    // The result is ignored on purpose; only the size tells whether a subtable exists.
    GetUnicodeCmapSubtable(cmap, nullptr, 0, &size);
    if (size == 0)
        return 0;
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[size]);
    if (!buffer || !GetUnicodeCmapSubtable(cmap, buffer.get(), size, &size))
        return 0;

    DWORD i = 0;
    if (!FindCmapSegment(buffer.get(), codeUnit, &i))
        return 0;
    const DWORD n = WordAt(buffer.get(), 2 * SegCountX2) / 2;
    const USHORT start = WordAt(buffer.get(), 16 + 2 * n + 2 * i);
    const USHORT delta = WordAt(buffer.get(), 16 + 4 * n + 2 * i);
    const size_t rangeOffsetAt = 16 + 6 * static_cast<size_t>(n) + 2 * i;
    const USHORT rangeOffset = WordAt(buffer.get(), rangeOffsetAt);
    // The addition is modulo 65536, which lets a delta act as negative: code 0x41 with delta
    // 0xFFE3 gives glyph 0x24.
    if (rangeOffset == 0)
        return static_cast<USHORT>(codeUnit + delta);

    // The glyph-array word idRangeOffset / 2 + (code - start) words after idRangeOffset[i].
    const size_t at =
        rangeOffsetAt + 2 * (rangeOffset / 2) + 2 * static_cast<size_t>(codeUnit - start);
    // With 2 segments, a first range offset of 4 and a code 3 above the start, the word lies at 28
    // + 4 + 6 = 38, so the subtable must hold 40 bytes.
    if (at + 2 > size)
        return 0;
    const USHORT glyph = WordAt(buffer.get(), at);
    // Zero means no glyph and must stay zero; adding the delta would turn it into some other
    // glyph.
    return glyph == 0 ? 0 : static_cast<USHORT>(glyph + delta);
}
