#include "qel/imageio/formats/WmfReader.h"

#include "qel/imageio/formats/ByteReader.h"
#include "qel/imageio/formats/MetaDc.h"
#include "qel/imageio/formats/MetaDib.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace QelFormats {

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableSize = 22;
constexpr WORD kHeaderWords = 9;
constexpr double kPixelsPerInch = 96;
// Largest side of a picture without a placeable header: the largest banner.
constexpr double kMaxUnplacedSide = 2000;

enum WmfRecord : WORD {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kCreatePalette = 0x00F7,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

constexpr DWORD kRopSrcCopy = 0x00CC0020;
constexpr DWORD kRopPatCopy = 0x00F00021;
constexpr WORD kPenNull = 5;
constexpr WORD kPenStyleMask = 0x0F;
constexpr WORD kBrushSolid = 0;
constexpr WORD kBrushNull = 1;
constexpr WORD kBrushHatched = 2;
constexpr WORD kDibRgbColors = 0;

struct Placement {
    bool placeable = false;
    SHORT left = 0, top = 0, right = 0, bottom = 0;
    WORD inch = 0;
};

// Reads record parameters; a record shorter than its fields marks the file malformed.
class Params {
public:
    Params(const BYTE* p, size_t n, bool& bad) : m_in(p, n), m_bad(bad) {}
    SHORT S() {
        SHORT v = 0;
        if (!m_in.LE(v))
            m_bad = true;
        return v;
    }
    WORD W() { return static_cast<WORD>(S()); }
    DWORD D() {
        DWORD v = 0;
        if (!m_in.LE(v))
            m_bad = true;
        return v;
    }
    ByteReader& Reader() { return m_in; }

private:
    ByteReader m_in;
    bool& m_bad;
};

PointList ReadPoints(Params& p, size_t count, bool& bad) {
    PointList points;
    if (count * 4 > p.Reader().Remaining()) {
        bad = true;
        return points;
    }
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const SHORT x = p.S();
        const SHORT y = p.S();
        points.push_back({double(x), double(y)});
    }
    return points;
}

// Box from the order bottom, right, top, left that the records use.
BoxD ReadBox(Params& p) {
    const SHORT bottom = p.S(), right = p.S(), top = p.S(), left = p.S();
    return {double(left), double(top), double(right), double(bottom)};
}

class WmfPlayer {
public:
    WmfPlayer(MetaDc& dc, const DecodeLimits& limits) : m_dc(dc), m_limits(limits) {}

    // False when a record is malformed.
    bool Play(WORD function, const BYTE* params, size_t size) {
        bool bad = false;
        Params p(params, size, bad);
        Dispatch(function, p, size, bad);
        return !bad;
    }

private:
    void Dispatch(WORD function, Params& p, size_t size, bool& bad) {
        MetaMapping& map = m_dc.Map();
        switch (function) {
        case kSaveDc:
            m_dc.SaveDc();
            break;
        case kRestoreDc:
            m_dc.RestoreDc(p.S());
            break;
        case kSetMapMode: {
            // Only the scalable modes change the mapping: the others would draw at the player's
            // device scale and lose the placement of the picture.
            const WORD mode = p.W();
            if (mode == kMapIsotropic || mode == kMapAnisotropic)
                map.mapMode = mode;
            break;
        }
        case kSetPolyFillMode:
            m_dc.State().alternateFill = p.W() != 2;
            break;
        case kSetWindowOrg:
            map.winOrgY = p.S();
            map.winOrgX = p.S();
            break;
        case kSetWindowExt: {
            const SHORT y = p.S(), x = p.S();
            if (x != 0 && y != 0)
                map.winExtX = x, map.winExtY = y;
            break;
        }
        case kSetViewportOrg:
            map.vpOrgY = p.S();
            map.vpOrgX = p.S();
            break;
        case kSetViewportExt: {
            const SHORT y = p.S(), x = p.S();
            if (x != 0 && y != 0)
                map.vpExtX = x, map.vpExtY = y;
            break;
        }
        case kOffsetWindowOrg:
            map.winOrgY += p.S();
            map.winOrgX += p.S();
            break;
        case kOffsetViewportOrg:
            map.vpOrgY += p.S();
            map.vpOrgX += p.S();
            break;
        case kScaleWindowExt:
        case kScaleViewportExt: {
            const SHORT yDen = p.S(), yNum = p.S(), xDen = p.S(), xNum = p.S();
            if (yDen == 0 || yNum == 0 || xDen == 0 || xNum == 0)
                break;
            double& ex = function == kScaleWindowExt ? map.winExtX : map.vpExtX;
            double& ey = function == kScaleWindowExt ? map.winExtY : map.vpExtY;
            ex = ex * xNum / xDen;
            ey = ey * yNum / yDen;
            break;
        }
        case kCreatePenIndirect: {
            const WORD style = p.W();
            const SHORT width = p.S();
            p.S();
            MetaObject o{MetaObject::kPen};
            o.pen.color = p.D() & 0xFFFFFF;
            o.pen.visible = (style & kPenStyleMask) != kPenNull;
            o.pen.width = std::abs(int(width));
            m_dc.AddObject(o);
            break;
        }
        case kCreateBrushIndirect: {
            const WORD style = p.W();
            MetaObject o{MetaObject::kBrush};
            o.brush.color = p.D() & 0xFFFFFF;
            // Hatches are painted as their colour; pattern styles paint nothing.
            o.brush.visible = style == kBrushSolid || style == kBrushHatched;
            if (style == kBrushNull)
                o.brush.visible = false;
            m_dc.AddObject(o);
            break;
        }
        case kCreatePalette:
        case kCreatePatternBrush:
        case kDibCreatePatternBrush:
        case kCreateFontIndirect:
        case kCreateRegion:
            m_dc.AddObject({MetaObject::kOther}); // takes a slot all the same
            break;
        case kSelectObject:
            m_dc.SelectObject(p.W());
            break;
        case kDeleteObject:
            m_dc.DeleteObject(p.W());
            break;
        case kMoveTo: {
            const SHORT y = p.S(), x = p.S();
            m_dc.MoveTo({double(x), double(y)});
            break;
        }
        case kLineTo: {
            const SHORT y = p.S(), x = p.S();
            if (!bad)
                m_dc.LineTo({double(x), double(y)});
            break;
        }
        case kPolygon:
        case kPolyline: {
            const SHORT count = p.S();
            if (count < 0) {
                bad = true;
                break;
            }
            PointList points = ReadPoints(p, size_t(count), bad);
            if (bad || points.empty())
                break;
            if (function == kPolygon)
                m_dc.Polygons({std::move(points)});
            else
                m_dc.Polylines({std::move(points)});
            break;
        }
        case kPolyPolygon: {
            const WORD polys = p.W();
            if (size_t(polys) * 2 > p.Reader().Remaining()) {
                bad = true;
                break;
            }
            std::vector<WORD> counts(polys);
            for (WORD& c : counts)
                c = p.W();
            std::vector<PointList> polygons;
            for (WORD c : counts) {
                polygons.push_back(ReadPoints(p, c, bad));
                if (bad)
                    return;
            }
            m_dc.Polygons(polygons);
            break;
        }
        case kRectangle:
        case kEllipse: {
            const BoxD box = ReadBox(p);
            if (bad)
                break;
            if (function == kRectangle)
                m_dc.Rectangle(box);
            else
                m_dc.Ellipse(box);
            break;
        }
        case kRoundRect: {
            const SHORT h = p.S(), w = p.S();
            const BoxD box = ReadBox(p);
            if (!bad)
                m_dc.RoundRect(box, w, h);
            break;
        }
        case kPatBlt: {
            const DWORD rop = p.D();
            const SHORT h = p.S(), w = p.S(), y = p.S(), x = p.S();
            if (!bad && rop == kRopPatCopy)
                m_dc.PatternFill({double(x), double(y), double(x) + w, double(y) + h});
            break;
        }
        case kDibBitBlt:
        case kDibStretchBlt:
        case kStretchDib:
            Blit(function, p, size, bad);
            break;
        default:
            break;
        }
    }

    void Blit(WORD function, Params& p, size_t size, bool& bad) {
        // Records of the blits without a bitmap are as long as the high byte of their number
        // says (in words, with the 3-word record head).
        const size_t bareBytes = size_t(function >> 8) * 2;
        const DWORD rop = p.D();
        WORD usage = kDibRgbColors;
        SHORT srcH = 0, srcW = 0, ySrc = 0, xSrc = 0, dstH = 0, dstW = 0, yDst = 0, xDst = 0;
        if (function == kStretchDib)
            usage = p.W();
        if (function == kDibBitBlt) {
            ySrc = p.S(), xSrc = p.S();
            if (size == bareBytes)
                p.S();
            dstH = p.S(), dstW = p.S(), yDst = p.S(), xDst = p.S();
            srcH = dstH, srcW = dstW;
        } else {
            srcH = p.S(), srcW = p.S(), ySrc = p.S(), xSrc = p.S();
            if (function == kDibStretchBlt && size == bareBytes)
                p.S();
            dstH = p.S(), dstW = p.S(), yDst = p.S(), xDst = p.S();
        }
        if (bad)
            return;
        const BoxD dest{double(xDst), double(yDst), double(xDst) + dstW, double(yDst) + dstH};
        if (function != kStretchDib && size == bareBytes) {
            if (rop == kRopPatCopy)
                m_dc.PatternFill(dest);
            return;
        }
        if (rop != kRopSrcCopy || usage != kDibRgbColors)
            return;
        ByteReader& in = p.Reader();
        DibPtr dib = DecodePackedMetaDib(in.Here(), in.Remaining(), m_limits);
        if (!dib)
            return;
        // StretchDIBits counts source rows from the bottom of a bottom-up bitmap.
        double top = ySrc;
        if (function == kStretchDib && DecodeLE<LONG>(in.Here() + 8) > 0)
            top = double(dib->biHeight) - ySrc - srcH;
        m_dc.DrawImage(dib.get(), {double(xSrc), top, double(xSrc) + srcW, top + srcH}, dest);
    }

    MetaDc& m_dc;
    const DecodeLimits& m_limits;
};

bool ReadPlacement(ByteReader& in, Placement& pl) {
    DWORD key = 0;
    if (!in.LE(key))
        return false;
    if (key != kPlaceableKey)
        return in.Seek(0);
    WORD handle = 0, checksum = 0;
    DWORD reserved = 0;
    pl.placeable = true;
    return in.LE(handle) && in.LE(pl.left) && in.LE(pl.top) && in.LE(pl.right) &&
           in.LE(pl.bottom) && in.LE(pl.inch) && in.LE(reserved) && in.LE(checksum);
}

// The first window origin and extent of a metafile without placement.
bool FindWindow(ByteReader in, MetaMapping& map) {
    bool haveExt = false;
    while (in.Remaining() >= 6) {
        DWORD words = 0;
        WORD function = 0;
        const BYTE* rec = in.Here();
        if (!in.LE(words) || !in.LE(function) || words < 3 || words > in.Remaining() / 2 + 3 ||
            function == kEof)
            break;
        SHORT y = 0, x = 0;
        if (words >= 5) {
            y = DecodeLE<SHORT>(rec + 6);
            x = DecodeLE<SHORT>(rec + 8);
        }
        if (words >= 5 && function == kSetWindowOrg && !haveExt) {
            map.winOrgX = x;
            map.winOrgY = y;
        } else if (words >= 5 && function == kSetWindowExt && x != 0 && y != 0) {
            map.winExtX = x;
            map.winExtY = y;
            haveExt = true;
            break;
        }
        in.Skip((uint64_t(words) - 3) * 2);
    }
    return haveExt;
}

} // namespace

FormatResult DecodeWmf(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits) {
    image.Clear();
    ByteReader in(data, size);
    Placement pl;
    if (!ReadPlacement(in, pl))
        return FormatResult::malformed;
    WORD type = 0, headerWords = 0, version = 0, objects = 0, params = 0;
    DWORD sizeWords = 0, maxRecord = 0;
    if (!in.LE(type) || !in.LE(headerWords) || !in.LE(version) || !in.LE(sizeWords) ||
        !in.LE(objects) || !in.LE(maxRecord) || !in.LE(params))
        return FormatResult::malformed;
    if ((type != 1 && type != 2) || headerWords != kHeaderWords ||
        (version != 0x0100 && version != 0x0300))
        return FormatResult::malformed;

    try {
        MetaCanvas canvas;
        MetaDc dc(canvas);
        MetaMapping& map = dc.Map();
        map.mapMode = kMapAnisotropic;
        double width = 0, height = 0;
        if (pl.placeable) {
            if (pl.inch == 0 || pl.right == pl.left || pl.bottom == pl.top)
                return FormatResult::malformed;
            width = std::abs(double(pl.right) - pl.left) * kPixelsPerInch / pl.inch;
            height = std::abs(double(pl.bottom) - pl.top) * kPixelsPerInch / pl.inch;
            map.winOrgX = pl.left;
            map.winOrgY = pl.top;
            map.winExtX = double(pl.right) - pl.left;
            map.winExtY = double(pl.bottom) - pl.top;
        } else {
            if (!FindWindow(in, map))
                return FormatResult::unsupported; // nothing says how large the picture is
            width = std::fabs(map.winExtX);
            height = std::fabs(map.winExtY);
            const double fit = kMaxUnplacedSide / std::max(width, height);
            if (fit < 1)
                width *= fit, height *= fit;
        }
        const int64_t w = std::max<int64_t>(1, std::llround(width));
        const int64_t h = std::max<int64_t>(1, std::llround(height));
        if (!limits.Admits(w, h))
            return FormatResult::tooLarge;
        if (!canvas.Create(static_cast<int>(w), static_cast<int>(h)))
            return FormatResult::outOfMemory;
        map.vpExtX = double(w);
        map.vpExtY = double(h);
        dc.SetObjectTableSize(objects);

        WmfPlayer player(dc, limits);
        while (in.Remaining() > 0) {
            DWORD words = 0;
            WORD function = 0;
            if (!in.LE(words) || !in.LE(function) || words < 3 ||
                uint64_t(words - 3) * 2 > in.Remaining())
                return FormatResult::malformed;
            const BYTE* body = nullptr;
            in.Take(uint64_t(words - 3) * 2, body);
            if (function == kEof)
                break;
            if (!player.Play(function, body, size_t(words - 3) * 2))
                return FormatResult::malformed;
        }
        return canvas.TakeResult(image) ? FormatResult::ok : FormatResult::outOfMemory;
    } catch (const std::bad_alloc&) {
        image.Clear();
        return FormatResult::outOfMemory;
    }
}

} // namespace QelFormats
