// A checked, read-only view of a packed DIB handed to a writer, with row access in blue, green,
// red, alpha bytes whatever the depth.
#pragma once

#include "platform/WinTypes.h"
#include "qel/imageio/QelResult.h"

#include <cstddef>

namespace QelImageIO {

class CDibSource {
public:
    // Checks the header (40 bytes, bottom-up, 1..kMaxSide each way, 1/4/8/16/24/32 bits,
    // BI_RGB or BI_BITFIELDS at 16 and 32 bits, no more palette entries than the depth has).
    QELRESULT Attach(const BITMAPINFOHEADER* dib);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitCount() const { return m_bits; }
    bool IsPalette() const { return m_bits <= 8; }
    // Entries of the stored palette (0 above 8 bits).
    int PaletteCount() const { return m_paletteCount; }
    RGBQUAD PaletteEntry(int index) const; // black past the stored palette
    // Stored row y counted from the top.
    const BYTE* Row(int y) const {
        return m_bitsStart + static_cast<size_t>(m_height - 1 - y) * m_stride;
    }
    // Palette index of pixel x of a stored row (palette images only).
    int IndexAt(const BYTE* row, int x) const;
    // Pixels of row y as blue, green, red, alpha; alpha is 255 but at 32 bits, where it is the
    // stored fourth byte (BI_RGB) or 255 (BI_BITFIELDS).
    void ReadBgra(int y, BYTE* out) const;
    // Whether a 32-bit image has a pixel whose alpha is not 255.
    bool HasTransparency() const;
    // Mask bit of a 1-bit image: 1 = transparent.
    bool Bit(int x, int y) const { return (Row(y)[x >> 3] >> (7 - (x & 7))) & 1; }

private:
    int m_width = 0, m_height = 0, m_bits = 0;
    bool m_bitfields = false;
    int m_paletteCount = 0;
    size_t m_stride = 0;
    const RGBQUAD* m_palette = nullptr;
    const BYTE* m_bitsStart = nullptr;
    DWORD m_masks[3] = {};
    int m_shift[3] = {}, m_width3[3] = {};
};

// Checks that a mask is a 1-bit image of the colour image's size.
QELRESULT CheckMask(const CDibSource& colour, const CDibSource& mask);

} // namespace QelImageIO
