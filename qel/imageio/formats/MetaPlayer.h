// What the WMF and EMF readers share once a record is picked apart: the checked reading of a
// record's fields, pens and brushes made from their styles, bit-block transfers, and the run of
// a whole metafile into a picture.
#pragma once

#include "qel/imageio/formats/ByteReader.h"
#include "qel/imageio/formats/MetaDc.h"

#include <functional>
#include <optional>

namespace QelFormats {

// Reads the fields of one record from start on; a field the record is too short for marks the
// record bad and reads as 0.
class MetaFields {
public:
    MetaFields(const BYTE* record, size_t size, size_t start, bool& bad)
        : m_in(record, size), m_bad(bad) {
        if (!m_in.Seek(start))
            m_bad = true;
    }

    SHORT S() { return Read<SHORT>(); }
    WORD W() { return Read<WORD>(); }
    LONG L() { return Read<LONG>(); }
    DWORD D() { return Read<DWORD>(); }
    float F() { return Read<float>(); }
    void Skip(size_t n) {
        if (!m_in.Skip(n))
            m_bad = true;
    }
    size_t Remaining() const { return m_in.Remaining(); }
    bool Bad() const { return m_bad; }
    // count points of two 16-bit (small) or two 32-bit coordinates, x first; none, and the
    // record bad, when they do not fit.
    PointList Points(size_t count, bool small) {
        PointList points;
        if (count > Remaining() / (small ? 4 : 8)) {
            m_bad = true;
            return points;
        }
        points.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const double x = small ? S() : L();
            const double y = small ? S() : L();
            points.push_back({x, y});
        }
        return points;
    }
    const BYTE* Here() const { return m_in.Here(); }

private:
    template <BinaryField T> T Read() {
        T v{};
        if (!m_in.LE(v))
            m_bad = true;
        return v;
    }

    ByteReader m_in;
    bool& m_bad;
};

// Records both formats have, played alike once their arguments are read.
enum class MetaOp {
    kSaveDc,
    kRestoreDc,         // which
    kSetPolyFillMode,   // mode
    kSetWindowOrg,      // x, y
    kSetViewportOrg,    // x, y
    kOffsetWindowOrg,   // dx, dy
    kOffsetViewportOrg, // dx, dy
    kSetWindowExt,      // x, y
    kSetViewportExt,    // x, y
    kScaleWindowExt,    // xNum, xDen, yNum, yDen
    kScaleViewportExt,  // xNum, xDen, yNum, yDen
    kMoveTo,            // x, y
    kLineTo,            // x, y
    kRectangle,         // left, top, right, bottom
    kEllipse,           // left, top, right, bottom
    kRoundRect,         // left, top, right, bottom, corner width, corner height
};
// The common record a record number stands for, in an EMF or (wmf) a WMF.
std::optional<MetaOp> FindMetaOp(DWORD record, bool wmf);
// Reads the arguments of op, 32-bit ones in the order above or (small) 16-bit ones in the
// reverse order, and plays it unless the record is bad.
void PlayOp(MetaDc& dc, MetaOp op, MetaFields& fields, bool small);

// What a record of points draws.
enum class MetaPoly { kPolygon, kPolyline, kPolylineTo, kPolyBezier, kPolyBezierTo };
void PlayPoly(MetaDc& dc, MetaPoly kind, PointList points);

// A pen of a style (the low four bits: 5 draws nothing), width in logical units and colour.
MetaObject MakePen(DWORD style, double width, DWORD color);
// A brush of a style: solid, and hatched painted as its colour, show; the others do not.
MetaObject MakeBrush(DWORD style, DWORD color);

// A bit-block transfer: a pattern fill of the destination when it carries no bitmap, else the
// source rectangle of its bitmap stretched onto the destination. Only plain copies of bitmaps
// with their own colours are drawn.
struct MetaBlit {
    DWORD rop = 0;
    bool rgbColors = true;
    BoxD dest{};
    double xSrc = 0, ySrc = 0, srcW = 0, srcH = 0;
    // The source rows count from the bottom of a bottom-up bitmap (StretchDIBits).
    bool rowsFromBottom = false;
    // The BITMAPINFO; null for a pattern fill. With bits null, the rows follow it in one block.
    const BYTE* info = nullptr;
    size_t infoSize = 0;
    const BYTE* bits = nullptr;
    size_t bitsSize = 0;
};
void PlayBlit(MetaDc& dc, const MetaBlit& blit, const DecodeLimits& limits);

// Plays a metafile into a transparent width x height picture: start sets up the drawing state,
// play runs the records and returns false when one is malformed. Both run twice: once to
// measure where the drawing lands, once to paint it.
FormatResult PlayMetafile(int64_t width, int64_t height, const DecodeLimits& limits,
                          MetaPicture& picture, const std::function<void(MetaDc&)>& start,
                          const std::function<bool(MetaDc&)>& play);

} // namespace QelFormats
