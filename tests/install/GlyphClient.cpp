// A program of its own that uses the installed glyph-lookup library and its headers: a device
// context of its own serves a font whose cmap maps 'A' to glyph 7, and the library looks it up.
#include "glyph/QelMultilingualFont.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

class CCmapOnlyDC : public CDeviceContext {
public:
    CCmapOnlyDC() {
        // cmap header with one (3, 1) encoding, then a format-4 subtable of two segments: 'A'
        // alone (delta 7 - 'A') and the closing 0xFFFF.
        for (WORD w : {0, 1, 3, 1, 0, 12})
            Put(w);
        for (WORD w : {4, 32, 0, 4, 4, 1, 0})
            Put(w);
        for (WORD w : {0x41, 0xFFFF, 0, 0x41, 0xFFFF, 7 - 0x41, 1, 0, 0})
            Put(w);
    }

    HFONT SelectFont(HFONT) override { return nullptr; }
    DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) override {
        if (table != MakeFontTableTag('c', 'm', 'a', 'p') || offset > m_cmap.size())
            return GDI_ERROR;
        DWORD count = static_cast<DWORD>(m_cmap.size() - offset);
        if (!buffer || size == 0)
            return count;
        if (size < count)
            count = size;
        std::memcpy(buffer, m_cmap.data() + offset, count);
        return count;
    }
    BOOL GetTextExtent(const WCHAR*, int, SIZE*) override { return FALSE; }
    BOOL GetTextMetrics(TEXTMETRIC*) override { return FALSE; }
    BOOL GetGlyphOutline(UINT, GLYPHMETRICS*, SGlyphOutline*) override { return FALSE; }
    LONG GetPairKerning(UINT, UINT) override { return 0; }

private:
    // Big-endian, as every sfnt table.
    void Put(WORD w) {
        m_cmap.push_back(static_cast<BYTE>(w >> 8));
        m_cmap.push_back(static_cast<BYTE>(w));
    }
    std::vector<BYTE> m_cmap;
};

} // namespace

int main() {
    CCmapOnlyDC dc;
    const USHORT a = GetTTUnicodeGlyphIndex(&dc, 0x41);
    const USHORT b = GetTTUnicodeGlyphIndex(&dc, 0x42);
    std::printf("A %u B %u\n", a, b);
    return a == 7 && b == 0 ? 0 : 1;
}
