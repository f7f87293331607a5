// Builders of small WMF and EMF files for the metafile tests.
#pragma once

#include "FormatBytes.h"

namespace FormatTest {

// Colours the metafile tests draw with, as they read back.
constexpr RasterPixel kClear{0, 0, 0, 0};
constexpr RasterPixel kRed{0, 0, 255, 255};
constexpr RasterPixel kBlue{255, 0, 0, 255};
constexpr RasterPixel kGreen{0, 255, 0, 255};

class WmfBuilder {
public:
    // A record of 16-bit parameters (a colour takes two: low word first).
    WmfBuilder& Rec(unsigned function, std::initializer_list<int> params) {
        m_records.U32(3 + static_cast<uint32_t>(params.size())).U16(function);
        for (int p : params)
            m_records.I16(p);
        return *this;
    }
    WmfBuilder& RecBytes(unsigned function, const Bytes& params) {
        m_records.U32(3 + static_cast<uint32_t>(params.size() / 2)).U16(function).Raw(params);
        return *this;
    }
    WmfBuilder& SolidBrush(uint32_t colorref) {
        return Rec(0x02FC, {0, int(colorref & 0xFFFF), int(colorref >> 16), 0});
    }
    WmfBuilder& NullBrush() { return Rec(0x02FC, {1, 0, 0, 0}); }
    WmfBuilder& Pen(int style, int width, uint32_t colorref) {
        return Rec(0x02FA, {style, width, 0, int(colorref & 0xFFFF), int(colorref >> 16)});
    }
    WmfBuilder& Select(int index) { return Rec(0x012D, {index}); }
    WmfBuilder& Rectangle(int l, int t, int r, int b) { return Rec(0x041B, {b, r, t, l}); }

    // With a placeable header of the box and units per inch, or without one (box unused).
    Bytes Build(bool placeable, int l, int t, int r, int b, int inch, int objects = 8) const {
        ByteWriter f;
        if (placeable) {
            f.U32(0x9AC6CDD7).U16(0).I16(l).I16(t).I16(r).I16(b).U16(inch).U32(0).U16(0);
        }
        f.U16(1).U16(9).U16(0x0300).U32(0).U16(objects).U32(0).U16(0);
        f.Raw(m_records.data);
        f.U32(3).U16(0); // end of file
        return f.data;
    }

private:
    ByteWriter m_records;
};

class EmfBuilder {
public:
    EmfBuilder& Rec(uint32_t type, const Bytes& params) {
        m_records.U32(type).U32(8 + static_cast<uint32_t>(params.size())).Raw(params);
        ++m_count;
        return *this;
    }
    EmfBuilder& Rec(uint32_t type, std::initializer_list<int32_t> params) {
        ByteWriter p;
        for (int32_t v : params)
            p.I32(v);
        return Rec(type, p.data);
    }
    EmfBuilder& SolidBrush(int index, uint32_t colorref) {
        return Rec(39, {index, 0, int32_t(colorref), 0});
    }
    EmfBuilder& Pen(int index, int style, int width, uint32_t colorref) {
        return Rec(38, {index, style, width, 0, int32_t(colorref)});
    }
    EmfBuilder& Select(uint32_t index) { return Rec(37, {int32_t(index)}); }
    EmfBuilder& Rectangle(int l, int t, int r, int b) { return Rec(43, {l, t, r, b}); }

    // A picture of side x side pixels at 96 dpi on a 96 dpi reference device (side a multiple
    // of 48, so the frame in hundredths of millimetres is whole).
    Bytes Build(int side, int handles = 8) const {
        const int32_t frame = side * 2540 / 96;
        ByteWriter f;
        f.U32(1).U32(88);
        f.I32(0).I32(0).I32(side - 1).I32(side - 1);
        f.I32(0).I32(0).I32(frame).I32(frame);
        f.U32(0x464D4520).U32(0x10000).U32(0).U32(m_count + 2).U16(handles).U16(0);
        f.U32(0).U32(0).U32(0);
        f.I32(960).I32(960).I32(254).I32(254);
        f.Raw(m_records.data);
        f.U32(14).U32(20).U32(0).U32(16).U32(20); // end of file
        return f.data;
    }

private:
    ByteWriter m_records;
    uint32_t m_count = 0;
};

// A bottom-up 24-bit DIB (header and rows) of w x h pixels given top row first as COLORREFs.
inline Bytes Dib24(int w, int h, std::initializer_list<uint32_t> topDownColors) {
    ByteWriter f;
    const int stride = (w * 3 + 3) & ~3;
    f.U32(40).I32(w).I32(h).U16(1).U16(24).U32(0).U32(stride * h).I32(0).I32(0).U32(0).U32(0);
    std::vector<uint32_t> colors(topDownColors);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const uint32_t c = colors[size_t(y) * w + x];
            f.U8((c >> 16) & 0xFF).U8((c >> 8) & 0xFF).U8(c & 0xFF);
        }
        f.Zeros(stride - w * 3);
    }
    return f.data;
}

} // namespace FormatTest
