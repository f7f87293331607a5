// A device context that serves one cmap table from memory and fails the test on any read that
// reaches outside it.
#pragma once

#include "platform/DeviceContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Another table or an offset beyond the end gets GDI_ERROR without failing the test; only a range
// that starts inside and runs past the end does.
class CMemoryCmapDC : public CDeviceContext {
public:
    explicit CMemoryCmapDC(std::vector<uint8_t> cmap) : m_cmap(std::move(cmap)) {}

    HFONT SelectFont(HFONT) override { return nullptr; }
    DWORD GetFontData(DWORD table, DWORD offset, void* buffer, DWORD size) override {
        ++m_reads;
        if (table != MakeFontTableTag('c', 'm', 'a', 'p') || offset > m_cmap.size())
            return GDI_ERROR;
        if (!buffer || size == 0)
            return static_cast<DWORD>(m_cmap.size() - offset);
        // The sum is widened because 32 bits could wrap: 16 + 0xFFFFFFF0 would become 0 and pass.
        // The expectation does not stop the call, so the count is still clamped below.
        EXPECT_LE(uint64_t(offset) + size, m_cmap.size()) << "read past the cmap table";
        const DWORD count = std::min<DWORD>(size, static_cast<DWORD>(m_cmap.size() - offset));
        std::memcpy(buffer, m_cmap.data() + offset, count);
        return count;
    }
    BOOL GetTextExtent(const WCHAR*, int, SIZE*) override { return FALSE; }
    BOOL GetTextMetrics(TEXTMETRIC*) override { return FALSE; }
    BOOL GetGlyphOutline(UINT, GLYPHMETRICS*, SGlyphOutline*) override { return FALSE; }
    LONG GetPairKerning(UINT, UINT) override { return 0; }

    // Size queries and refused reads count too.
    int Reads() const { return m_reads; }

protected:
    std::vector<uint8_t> m_cmap;
    int m_reads = 0;
};
