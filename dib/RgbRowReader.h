// The rows of a DIB as colours 0x00RRGGBB, one row at a time: what the quantiser counts and the
// frame kit compares.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <vector>

class CRgbRowReader {
public:
    // dib: 1, 4, 8, 24 or 32 bits (the fourth byte of a 32-bit pixel is left out); a palette
    // index past the DIB's table reads as black.
    explicit CRgbRowReader(const BITMAPINFOHEADER* dib);

    // The colours of a row of the DIB, valid until the next Read.
    const uint32_t* Read(const BYTE* row);
    // The same for row y counted from the top.
    const uint32_t* Read(int y);

private:
    const BITMAPINFOHEADER* m_dib;
    int m_bits;
    uint32_t m_table[256] = {};
    std::vector<uint32_t> m_row;
};
