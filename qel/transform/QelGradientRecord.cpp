// The gradient definition's own file record. It sits inside the paint record and inside the
// shape chunks of version-2001 project files with no length in front of it, so its layout is
// fixed: any change needs a new version number, and readers keep reading version 1.
//
// Version 1, little-endian, no padding:
//
//   bytes  field
//   4      tag "QGRD"
//   2      version: 1
//   4      header value (uint32)
//   4      table length n (int32, 0..65536)
//   2n     table entries (uint16 each)
//   2      colour stop count c (int16, 0..32767)
//   16c    colour stops, each: position int32, midpoint int32, colour uint32 (0x00RRGGBB),
//          kind int32
//   2      transparency stop count t (int16, 0..32767)
//   10t    transparency stops, each: position int32, midpoint int32, opacity uint16
//
// Stops are stored in list order, positions ascending (equal positions allowed). The reader
// refuses a wrong tag or version, a negative or oversized count or length, a list out of order
// and a short read; stop values are taken as stored (renderers clamp them).

#include "qel/transform/QelGradientColorsDefine.h"

#include "platform/BinaryIO.h"

#include <cstring>

namespace {

constexpr char kTag[4] = {'Q', 'G', 'R', 'D'};
constexpr WORD kVersion = 1;
constexpr ULONGLONG kColorStopBytes = 16;
constexpr ULONGLONG kTranspStopBytes = 10;

// Reads a 16-bit count and checks that its records can still be in the file.
bool ReadCount(CFile& file, ULONGLONG recordBytes, int& count) {
    SHORT n = 0;
    if (!TryReadLE(file, n) || n < 0 || ULONGLONG(n) * recordBytes > file.GetRemaining())
        return false;
    count = n;
    return true;
}

} // namespace

int CQelGradientColorsDefine::Saving2000(CFile& file) const {
    file.Write(kTag, sizeof(kTag));
    WriteLE<WORD>(file, kVersion);
    WriteLE<DWORD>(file, m_dwHeader);
    WriteLE<int32_t>(file, static_cast<int32_t>(m_Table.size()));
    for (WORD w : m_Table)
        WriteLE<WORD>(file, w);
    WriteLE<SHORT>(file, static_cast<SHORT>(m_ColorStops.Count()));
    for (const QelGradientColorStop& s : m_ColorStops) {
        WriteLE<LONG>(file, s.nPosition);
        WriteLE<LONG>(file, s.nMidpoint);
        WriteLE<DWORD>(file, s.crColor);
        WriteLE<LONG>(file, s.nKind);
    }
    WriteLE<SHORT>(file, static_cast<SHORT>(m_TranspStops.Count()));
    for (const QelGradientTransparencyStop& s : m_TranspStops) {
        WriteLE<LONG>(file, s.nPosition);
        WriteLE<LONG>(file, s.nMidpoint);
        WriteLE<WORD>(file, s.nOpacity);
    }
    return static_cast<int>(sizeof(kTag) + 2 + 4 + 4 + 2 * m_Table.size() + 2 +
                            kColorStopBytes * m_ColorStops.Count() + 2 +
                            kTranspStopBytes * m_TranspStops.Count());
}

int CQelGradientColorsDefine::Loading2000(CFile& file) {
    const ULONGLONG start = file.GetPosition();
    char tag[4];
    WORD version = 0;
    if (file.Read(tag, sizeof(tag)) != sizeof(tag) || std::memcmp(tag, kTag, sizeof(tag)) != 0 ||
        !TryReadLE(file, version) || version != kVersion)
        return 0;

    CQelGradientColorsDefine loaded;
    loaded.m_nGrowth = m_nGrowth;
    int32_t tableLength = 0;
    if (!TryReadLE(file, loaded.m_dwHeader) || !TryReadLE(file, tableLength) || tableLength < 0 ||
        size_t(tableLength) > kMaxTableLength || ULONGLONG(tableLength) * 2 > file.GetRemaining())
        return 0;
    loaded.m_Table.resize(static_cast<size_t>(tableLength));
    for (WORD& w : loaded.m_Table)
        if (!TryReadLE(file, w))
            return 0;

    int count = 0;
    if (!ReadCount(file, kColorStopBytes, count))
        return 0;
    loaded.m_ColorStops.Reset(count);
    for (int i = 0; i < count; ++i) {
        QelGradientColorStop s;
        if (!TryReadLE(file, s.nPosition) || !TryReadLE(file, s.nMidpoint) ||
            !TryReadLE(file, s.crColor) || !TryReadLE(file, s.nKind))
            return 0;
        if (i > 0 && s.nPosition < loaded.m_ColorStops[i - 1].nPosition)
            return 0;
        loaded.m_ColorStops.Insert(s, 1);
    }

    if (!ReadCount(file, kTranspStopBytes, count))
        return 0;
    loaded.m_TranspStops.Reset(count);
    for (int i = 0; i < count; ++i) {
        QelGradientTransparencyStop s;
        if (!TryReadLE(file, s.nPosition) || !TryReadLE(file, s.nMidpoint) ||
            !TryReadLE(file, s.nOpacity))
            return 0;
        if (i > 0 && s.nPosition < loaded.m_TranspStops[i - 1].nPosition)
            return 0;
        loaded.m_TranspStops.Insert(s, 1);
    }

    *this = loaded;
    return static_cast<int>(file.GetPosition() - start);
}
