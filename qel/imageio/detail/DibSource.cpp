/*
 * Validates a packed DIB in memory and decodes its rows to blue, green, red, alpha bytes. Attach
 * must succeed first: it checks the header, then stores the stride, the palette position and the
 * channel masks that the row readers rely on. No pixels are copied, so the caller's DIB must
 * outlive the object. ReadBgra takes one of four paths by depth and compression, and CheckMask
 * compares two attached images.
 */
#include "qel/imageio/detail/DibSource.h"

#include "dib/DibHelpers.h"
#include "platform/BinaryIO.h"
#include "qel/imageio/detail/Limits.h"

namespace QelImageIO {

namespace {

// Scales a bit field of the given width to 0..255.
BYTE Expand(DWORD value, int width) {
    // A channel with an empty mask reads as 0; this also keeps max below from being 0 and dividing
    // by it.
    if (width <= 0)
        return 0;
    // Wide fields keep their top 8 bits: a 10-bit 1023 becomes 1023 >> 2 = 255.
    if (width >= 8)
        return static_cast<BYTE>(value >> (width - 8));
    // Narrow fields scale with rounding, so full value reaches 255: at 5 bits max is 31, 31 gives
    // 255 and 16 gives (4080 + 15) / 31 = 132.
    const DWORD max = (DWORD(1) << width) - 1;
    return static_cast<BYTE>((value * 255 + max / 2) / max);
}

} // namespace

QELRESULT CDibSource::Attach(const BITMAPINFOHEADER* dib) {
    if (!dib || dib->biSize != sizeof(BITMAPINFOHEADER))
        return QEL_E_INVALIDARG;
    const int bits = dib->biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return QEL_E_INVALIDARG;
    if (dib->biWidth <= 0 || dib->biHeight <= 0)
        return QEL_E_INVALIDARG;
    // Runs after the sign check, so only a size over the limits gets the "too large" result.
    if (!AdmitsSize(dib->biWidth, dib->biHeight))
        return QEL_E_TOOLARGE;
    const bool bitfields = dib->biCompression == BI_BITFIELDS;
    if (dib->biCompression != BI_RGB && !(bitfields && (bits == 16 || bits == 32)))
        return QEL_E_INVALIDARG;
    // Bounds the stored palette by the depth, 16 entries at 4 bits for example; a biClrUsed of 0
    // passes.
    if (bits <= 8 && dib->biClrUsed > (DWORD(1) << bits))
        return QEL_E_INVALIDARG;
    if (GetDibTotalSize(dib) == 0)
        return QEL_E_TOOLARGE;

    // Members change only from here on, after every check has passed, so a failed Attach leaves
    // the earlier state as it was.
    m_width = dib->biWidth;
    m_height = dib->biHeight;
    m_bits = bits;
    m_bitfields = bitfields;
    m_stride = static_cast<size_t>(GetDibStride(m_width, bits));
    m_bitsStart = GetDibImageBits(dib);
    const BYTE* afterHeader = reinterpret_cast<const BYTE*>(dib) + dib->biSize;
    m_paletteCount = static_cast<int>(GetDibPaletteSize(dib) / sizeof(RGBQUAD));
    m_palette = m_paletteCount ? reinterpret_cast<const RGBQUAD*>(afterHeader) : nullptr;
    if (bits == 16 || bits == 32) {
        if (bitfields) {
            // The masks are three little-endian DWORDs right behind the header, in red, green,
            // blue order; ReadBgra depends on that order.
            for (int i = 0; i < 3; ++i)
                m_masks[i] = DecodeLE<DWORD>(afterHeader + 4 * i);
        } else if (bits == 16) {
            // BI_RGB at 16 bits means 5-5-5, with the top bit unused.
            m_masks[0] = 0x7C00, m_masks[1] = 0x03E0, m_masks[2] = 0x001F;
        } else {
            m_masks[0] = 0x00FF0000, m_masks[1] = 0x0000FF00, m_masks[2] = 0x000000FF;
        }
        for (int i = 0; i < 3; ++i)
            GetBitFieldShift(m_masks[i], m_shift[i], m_width3[i]);
    }
    return QEL_OK;
}

// Pixels may hold an index past a short palette, so the bounds check here is what keeps ReadBgra
// inside the stored entries.
RGBQUAD CDibSource::PaletteEntry(int index) const {
    if (index < 0 || index >= m_paletteCount)
        return RGBQUAD{0, 0, 0, 0};
    return m_palette[index];
}

int CDibSource::IndexAt(const BYTE* row, int x) const {
    return GetRowIndex(row, x, m_bits);
}

// The caller provides 4 * Width() bytes in out, and y must lie within 0..Height() - 1, as Row does
// not check it.
void CDibSource::ReadBgra(int y, BYTE* out) const {
    const BYTE* row = Row(y);
    if (m_bits <= 8) {
        for (int x = 0; x < m_width; ++x, out += 4) {
            const RGBQUAD c = PaletteEntry(IndexAt(row, x));
            out[0] = c.rgbBlue, out[1] = c.rgbGreen, out[2] = c.rgbRed, out[3] = 255;
        }
    } else if (m_bits == 24) {
        for (int x = 0; x < m_width; ++x, out += 4, row += 3)
            out[0] = row[0], out[1] = row[1], out[2] = row[2], out[3] = 255;
    } else if (m_bits == 32 && !m_bitfields) {
        for (int x = 0; x < m_width; ++x, out += 4, row += 4)
            out[0] = row[0], out[1] = row[1], out[2] = row[2], out[3] = row[3];
    } else {
        // Only 16-bit images and 32-bit ones with BI_BITFIELDS get here, so a pixel is 2 or 4
        // bytes.
        const int bytes = m_bits / 8;
        for (int x = 0; x < m_width; ++x, out += 4, row += bytes) {
            const DWORD v = bytes == 2 ? DecodeLE<WORD>(row) : DecodeLE<DWORD>(row);
            out[2] = Expand((v & m_masks[0]) >> m_shift[0], m_width3[0]);
            out[1] = Expand((v & m_masks[1]) >> m_shift[1], m_width3[1]);
            out[0] = Expand((v & m_masks[2]) >> m_shift[2], m_width3[2]);
            out[3] = 255;
        }
    }
}

bool CDibSource::HasTransparency() const {
    if (m_bits != 32 || m_bitfields)
        return false;
    for (int y = 0; y < m_height; ++y) {
        const BYTE* row = Row(y);
        for (int x = 0; x < m_width; ++x)
            if (row[4 * x + 3] != 255)
                return true;
    }
    return false;
}

QELRESULT CheckMask(const CDibSource& colour, const CDibSource& mask) {
    if (mask.BitCount() != 1 || mask.Width() != colour.Width() || mask.Height() != colour.Height())
        return QEL_E_INVALIDARG;
    return QEL_OK;
}

} // namespace QelImageIO
