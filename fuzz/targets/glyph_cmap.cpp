// The glyph lookup on a hostile cmap table: any bytes, several code units, never a read
// outside the table.
#include "fuzz/FuzzTarget.h"
#include "glyph/QelMultilingualFont.h"

#include <algorithm>
#include <cstring>

namespace {

class CFuzzCmapDC : public CDeviceContext {
public:
    CFuzzCmapDC(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    HFONT SelectFont(HFONT) override { return nullptr; }
    DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) override {
        if (table != MakeFontTableTag('c', 'm', 'a', 'p') || offset > m_size)
            return GDI_ERROR;
        if (!buffer || size == 0)
            return static_cast<DWORD>(m_size - offset);
        FUZZ_CHECK(uint64_t(offset) + size <= m_size);
        const size_t count = std::min<size_t>(size, m_size - offset);
        std::memcpy(buffer, m_data + offset, count);
        return static_cast<DWORD>(count);
    }
    BOOL GetTextExtent(const WCHAR*, int, SIZE*) override { return FALSE; }
    BOOL GetTextMetrics(TEXTMETRIC*) override { return FALSE; }
    BOOL GetGlyphOutline(UINT, GLYPHMETRICS*, SGlyphOutline*) override { return FALSE; }
    LONG GetPairKerning(UINT, UINT) override { return 0; }

private:
    const uint8_t* m_data;
    size_t m_size;
};

} // namespace

VANTORA_FUZZ_TARGET(glyph_cmap) {
    if (size > 0xFFFFFFFEu)
        return 0;
    CFuzzCmapDC dc(data, size);
    // Fixed code units at segment edges, plus two taken from the input's last bytes.
    USHORT codes[] = {0x0000, 0x0020, 0x0041, 0xF041, 0xD83C, 0xFFFE, 0xFFFF, 0, 0};
    if (size >= 4) {
        codes[7] = USHORT(data[size - 4] << 8 | data[size - 3]);
        codes[8] = USHORT(data[size - 2] << 8 | data[size - 1]);
    }
    for (USHORT code : codes)
        (void)GetTTUnicodeGlyphIndex(&dc, code);
    return 0;
}
