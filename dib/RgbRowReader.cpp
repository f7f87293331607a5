/*
 * Unpacks DIB rows into packed colours held in one reused buffer. The constructor converts the
 * palette once into a table, so indexed rows need one lookup per pixel. The DIB is not copied and
 * must outlive the reader's use of it.
 */
#include "dib/RgbRowReader.h"

#include "dib/DibHelpers.h"

#include <algorithm>

namespace {

uint32_t Pack(BYTE red, BYTE green, BYTE blue) {
    return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue;
}

} // namespace

CRgbRowReader::CRgbRowReader(const BITMAPINFOHEADER* dib)
    : m_dib(dib), m_bits(dib->biBitCount), m_row(size_t(std::max<LONG>(dib->biWidth, 0))) {
    if (m_bits <= 8) {
        // The cap of 256 keeps a header with a larger biClrUsed from writing past m_table; entries
        // beyond a shorter palette stay 0, which is black.
        const int count = int(std::min<size_t>(GetDibPaletteSize(dib) / sizeof(RGBQUAD), 256));
        const auto* palette =
            reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(dib) + dib->biSize);
        for (int i = 0; i < count; ++i)
            m_table[i] = Pack(palette[i].rgbRed, palette[i].rgbGreen, palette[i].rgbBlue);
    }
}

const uint32_t* CRgbRowReader::Read(const BYTE* row) {
    const int width = int(m_row.size());
    uint32_t* out = m_row.data();
    switch (m_bits) {
    case 8:
        for (int x = 0; x < width; ++x)
            out[x] = m_table[row[x]];
        break;
    case 1:
    case 4:
        for (int x = 0; x < width; ++x)
            out[x] = m_table[GetRowIndex(row, x, m_bits)];
        break;
    default: {
        // The step is 3 or 4 bytes, so one loop serves both 24 and 32 bits.
        const int step = m_bits / 8;
        for (int x = 0; x < width; ++x, row += step)
            out[x] = Pack(row[2], row[1], row[0]);
    }
    }
    return out;
}

const uint32_t* CRgbRowReader::Read(int y) {
    return Read(GetDibRow(m_dib, y));
}
