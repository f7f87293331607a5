#include "qel/imageio/formats/EmfReader.h"

#include "qel/imageio/formats/ByteReader.h"
#include "qel/imageio/formats/MetaDc.h"
#include "qel/imageio/formats/MetaDib.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace QelFormats {

namespace {

constexpr DWORD kEmfSignature = 0x464D4520; // " EMF"
constexpr size_t kMinHeaderSize = 88;
constexpr double kPixelsPerInch = 96;
constexpr double kHundredthsMmPerInch = 2540;
// Largest scale a world transform may hold.
constexpr double kMaxTransform = 1e6;

enum EmfRecord : DWORD {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetMapMode = 17,
    kSetPolyFillMode = 19,
    kMoveToEx = 27,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kCreatePalette = 49,
    kLineTo = 54,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kBitBlt = 76,
    kStretchBlt = 77,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
    kCreateColorSpace = 99,
    kCreateColorSpaceW = 122,
};

constexpr DWORD kRopSrcCopy = 0x00CC0020;
constexpr DWORD kRopPatCopy = 0x00F00021;
constexpr DWORD kStockObject = 0x80000000;
constexpr DWORD kPenNull = 5;
constexpr DWORD kPenStyleMask = 0x0F;
constexpr DWORD kPenGeometric = 0x00010000;
constexpr DWORD kBrushSolid = 0;
constexpr DWORD kBrushHatched = 2;
constexpr DWORD kDibRgbColors = 0;

enum WorldModify : DWORD { kWorldIdentity = 1, kWorldLeft = 2, kWorldRight = 3, kWorldSet = 4 };

struct RectL {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};

// Reads the fields of one record; a record shorter than its fields marks the file malformed.
class Fields {
public:
    Fields(const BYTE* record, size_t size, bool& bad) : m_in(record, size), m_bad(bad) {
        m_in.Seek(8);
    }
    LONG L() {
        LONG v = 0;
        if (!m_in.LE(v))
            m_bad = true;
        return v;
    }
    DWORD D() { return static_cast<DWORD>(L()); }
    SHORT S() {
        SHORT v = 0;
        if (!m_in.LE(v))
            m_bad = true;
        return v;
    }
    float F() {
        float v = 0;
        if (!m_in.LE(v))
            m_bad = true;
        return v;
    }
    RectL Rect() {
        RectL r;
        r.left = L(), r.top = L(), r.right = L(), r.bottom = L();
        return r;
    }
    void Skip(size_t n) {
        if (!m_in.Skip(n))
            m_bad = true;
    }
    size_t Remaining() const { return m_in.Remaining(); }

private:
    ByteReader m_in;
    bool& m_bad;
};

BoxD ToBox(const RectL& r) {
    return {double(r.left), double(r.top), double(r.right), double(r.bottom)};
}

class EmfPlayer {
public:
    EmfPlayer(MetaDc& dc, const DecodeLimits& limits) : m_dc(dc), m_limits(limits) {}

    // False when the record is malformed.
    bool Play(DWORD type, const BYTE* record, size_t size) {
        bool bad = false;
        Fields f(record, size, bad);
        Dispatch(type, f, record, size, bad);
        return !bad;
    }

private:
    PointList Points(Fields& f, size_t count, bool small, bool& bad) {
        PointList points;
        if (count > f.Remaining() / (small ? 4 : 8)) {
            bad = true;
            return points;
        }
        points.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const double x = small ? f.S() : f.L();
            const double y = small ? f.S() : f.L();
            points.push_back({x, y});
        }
        return points;
    }

    void Poly(DWORD type, Fields& f, bool small, bool& bad) {
        f.Rect(); // bounds
        const DWORD count = f.D();
        PointList points = Points(f, count, small, bad);
        if (bad || points.empty())
            return;
        switch (type) {
        case kPolygon:
        case kPolygon16:
            m_dc.Polygons({std::move(points)});
            break;
        case kPolyline:
        case kPolyline16:
            m_dc.Polylines({std::move(points)});
            break;
        case kPolylineTo:
        case kPolylineTo16:
            m_dc.PolylineTo(points);
            break;
        case kPolyBezier:
        case kPolyBezier16:
            m_dc.PolyBezier(points);
            break;
        default:
            m_dc.PolyBezierTo(points);
            break;
        }
    }

    void PolyPoly(DWORD type, Fields& f, bool small, bool& bad) {
        f.Rect();
        const DWORD polys = f.D();
        const DWORD total = f.D();
        if (polys > f.Remaining() / 4) {
            bad = true;
            return;
        }
        std::vector<DWORD> counts(polys);
        uint64_t sum = 0;
        for (DWORD& c : counts) {
            c = f.D();
            sum += c;
        }
        if (sum != total || total > f.Remaining() / (small ? 4 : 8)) {
            bad = true;
            return;
        }
        std::vector<PointList> lists;
        for (DWORD c : counts)
            lists.push_back(Points(f, c, small, bad));
        if (bad)
            return;
        if (type == kPolyPolygon || type == kPolyPolygon16)
            m_dc.Polygons(lists);
        else
            m_dc.Polylines(lists);
    }

    void ReadXform(Fields& f, agg::trans_affine& m, bool& valid) {
        const double v[6] = {f.F(), f.F(), f.F(), f.F(), f.F(), f.F()};
        valid = std::all_of(std::begin(v), std::end(v), [](double x) {
            return std::isfinite(x) && std::fabs(x) <= kMaxTransform;
        });
        // eM11, eM12, eM21, eM22, eDx, eDy: x' = x eM11 + y eM21 + eDx.
        m = agg::trans_affine(v[0], v[1], v[2], v[3], v[4], v[5]);
        if (valid && std::fabs(m.determinant()) < 1e-12)
            valid = false;
    }

    static MetaObject StockObject(DWORD index) {
        MetaObject o{MetaObject::kOther};
        switch (index) {
        case 0: // white, light grey, grey, dark grey, black brushes
        case 1:
        case 2:
        case 3:
        case 4: {
            static constexpr BYTE kGrey[5] = {255, 192, 128, 64, 0};
            o.kind = MetaObject::kBrush;
            o.brush.color = RGB(kGrey[index], kGrey[index], kGrey[index]);
            break;
        }
        case 5: // null brush
            o.kind = MetaObject::kBrush;
            o.brush.visible = false;
            break;
        case 6: // white pen
        case 7: // black pen
            o.kind = MetaObject::kPen;
            o.pen.color = index == 6 ? RGB(255, 255, 255) : 0;
            break;
        case 8: // null pen
            o.kind = MetaObject::kPen;
            o.pen.visible = false;
            break;
        case 18: // DC brush, DC pen at their defaults
            o.kind = MetaObject::kBrush;
            break;
        case 19:
            o.kind = MetaObject::kPen;
            break;
        default:
            break;
        }
        return o;
    }

    void Dispatch(DWORD type, Fields& f, const BYTE* record, size_t size, bool& bad) {
        MetaMapping& map = m_dc.Map();
        switch (type) {
        case kPolygon:
        case kPolyline:
        case kPolyBezier:
        case kPolyBezierTo:
        case kPolylineTo:
            Poly(type, f, false, bad);
            break;
        case kPolygon16:
        case kPolyline16:
        case kPolyBezier16:
        case kPolyBezierTo16:
        case kPolylineTo16:
            Poly(type, f, true, bad);
            break;
        case kPolyPolygon:
        case kPolyPolyline:
            PolyPoly(type, f, false, bad);
            break;
        case kPolyPolygon16:
        case kPolyPolyline16:
            PolyPoly(type, f, true, bad);
            break;
        case kSetWindowExtEx:
        case kSetViewportExtEx: {
            const LONG cx = f.L(), cy = f.L();
            // The extents count only in the scalable modes; zero extents are refused.
            if (bad || cx == 0 || cy == 0 ||
                (map.mapMode != kMapIsotropic && map.mapMode != kMapAnisotropic))
                break;
            if (type == kSetWindowExtEx)
                map.winExtX = cx, map.winExtY = cy;
            else
                map.vpExtX = cx, map.vpExtY = cy;
            break;
        }
        case kSetWindowOrgEx:
            map.winOrgX = f.L();
            map.winOrgY = f.L();
            break;
        case kSetViewportOrgEx:
            map.vpOrgX = f.L();
            map.vpOrgY = f.L();
            break;
        case kScaleViewportExtEx:
        case kScaleWindowExtEx: {
            const LONG xNum = f.L(), xDen = f.L(), yNum = f.L(), yDen = f.L();
            if (bad || xNum == 0 || xDen == 0 || yNum == 0 || yDen == 0)
                break;
            double& ex = type == kScaleWindowExtEx ? map.winExtX : map.vpExtX;
            double& ey = type == kScaleWindowExtEx ? map.winExtY : map.vpExtY;
            ex = ex * xNum / xDen;
            ey = ey * yNum / yDen;
            break;
        }
        case kSetMapMode: {
            const DWORD mode = f.D();
            if (mode < kMapText || mode > kMapAnisotropic)
                break;
            const bool scalable = mode == kMapIsotropic || mode == kMapAnisotropic;
            if (scalable && map.mapMode != kMapIsotropic && map.mapMode != kMapAnisotropic) {
                // The new extents start at the scale of the fixed mode left behind.
                MetaMapping fixed = map;
                fixed.world.reset();
                fixed.deviceToPicture.reset();
                fixed.winOrgX = fixed.winOrgY = fixed.vpOrgX = fixed.vpOrgY = 0;
                const agg::trans_affine m = fixed.LogicalToPicture();
                map.winExtX = map.winExtY = 1;
                map.vpExtX = m.sx;
                map.vpExtY = m.sy;
            }
            map.mapMode = static_cast<int>(mode);
            break;
        }
        case kSetPolyFillMode:
            m_dc.State().alternateFill = f.D() != 2;
            break;
        case kMoveToEx: {
            const LONG x = f.L(), y = f.L();
            m_dc.MoveTo({double(x), double(y)});
            break;
        }
        case kLineTo: {
            const LONG x = f.L(), y = f.L();
            if (!bad)
                m_dc.LineTo({double(x), double(y)});
            break;
        }
        case kSaveDc:
            m_dc.SaveDc();
            break;
        case kRestoreDc:
            m_dc.RestoreDc(f.L());
            break;
        case kSetWorldTransform:
        case kModifyWorldTransform: {
            agg::trans_affine x;
            bool valid = false;
            ReadXform(f, x, valid);
            const DWORD mode = type == kSetWorldTransform ? DWORD(kWorldSet) : f.D();
            if (bad)
                break;
            if (mode == kWorldIdentity) {
                map.world.reset();
            } else if (valid && mode == kWorldSet) {
                map.world = x;
            } else if (valid && mode == kWorldLeft) {
                agg::trans_affine m = x; // the new transform applies first
                m *= map.world;
                map.world = m;
            } else if (valid && mode == kWorldRight) {
                map.world *= x;
            }
            break;
        }
        case kSelectObject: {
            const DWORD index = f.D();
            if (bad)
                break;
            if (index & kStockObject) {
                const MetaObject o = StockObject(index & ~kStockObject);
                if (o.kind == MetaObject::kPen)
                    m_dc.SelectPen(o.pen);
                else if (o.kind == MetaObject::kBrush)
                    m_dc.SelectBrush(o.brush);
            } else {
                m_dc.SelectObject(index);
            }
            break;
        }
        case kDeleteObject:
            m_dc.DeleteObject(f.D());
            break;
        case kCreatePen: {
            const DWORD index = f.D(), style = f.D();
            const LONG width = f.L();
            f.L();
            MetaObject o{MetaObject::kPen};
            o.pen.color = f.D() & 0xFFFFFF;
            o.pen.visible = (style & kPenStyleMask) != kPenNull;
            o.pen.width = std::fabs(double(width));
            if (!bad)
                m_dc.PutObject(index, o);
            break;
        }
        case kExtCreatePen: {
            const DWORD index = f.D();
            f.Skip(16); // pattern bitmap offsets and sizes
            const DWORD style = f.D(), width = f.D(), brushStyle = f.D();
            MetaObject o{MetaObject::kPen};
            o.pen.color = f.D() & 0xFFFFFF;
            o.pen.visible = (style & kPenStyleMask) != kPenNull &&
                            (brushStyle == kBrushSolid || brushStyle == kBrushHatched);
            o.pen.cosmetic = (style & kPenGeometric) == 0;
            o.pen.width = width;
            if (!bad)
                m_dc.PutObject(index, o);
            break;
        }
        case kCreateBrushIndirect: {
            const DWORD index = f.D(), style = f.D();
            MetaObject o{MetaObject::kBrush};
            o.brush.color = f.D() & 0xFFFFFF;
            // Hatches are painted as their colour; the null brush paints nothing.
            o.brush.visible = style == kBrushSolid || style == kBrushHatched;
            if (!bad)
                m_dc.PutObject(index, o);
            break;
        }
        case kCreatePalette:
        case kExtCreateFontIndirectW:
        case kCreateMonoBrush:
        case kCreateDibPatternBrushPt:
        case kCreateColorSpace:
        case kCreateColorSpaceW: {
            const DWORD index = f.D();
            if (!bad)
                m_dc.PutObject(index, {MetaObject::kOther});
            break;
        }
        case kEllipse:
        case kRectangle: {
            const RectL r = f.Rect();
            if (bad)
                break;
            if (type == kEllipse)
                m_dc.Ellipse(ToBox(r));
            else
                m_dc.Rectangle(ToBox(r));
            break;
        }
        case kRoundRect: {
            const RectL r = f.Rect();
            const LONG cx = f.L(), cy = f.L();
            if (!bad)
                m_dc.RoundRect(ToBox(r), cx, cy);
            break;
        }
        case kBeginPath:
            m_dc.BeginPath();
            break;
        case kEndPath:
            m_dc.EndPath();
            break;
        case kCloseFigure:
            m_dc.CloseFigure();
            break;
        case kFillPath:
            m_dc.FillPath();
            break;
        case kStrokePath:
            m_dc.StrokePath();
            break;
        case kStrokeAndFillPath:
            m_dc.StrokeAndFillPath();
            break;
        case kSelectClipPath: // clipping is not played; the path is used up all the same
        case kAbortPath:
            m_dc.AbortPath();
            break;
        case kBitBlt:
        case kStretchBlt:
        case kStretchDiBits:
            Blit(type, f, record, size, bad);
            break;
        default:
            break;
        }
    }

    void Blit(DWORD type, Fields& f, const BYTE* record, size_t size, bool& bad) {
        f.Rect(); // bounds
        LONG xDest = f.L(), yDest = f.L(), cxDest = 0, cyDest = 0, xSrc = 0, ySrc = 0;
        LONG cxSrc = 0, cySrc = 0;
        DWORD rop = 0, usage = 0, offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
        if (type == kStretchDiBits) {
            xSrc = f.L(), ySrc = f.L(), cxSrc = f.L(), cySrc = f.L();
            offBmi = f.D(), cbBmi = f.D(), offBits = f.D(), cbBits = f.D();
            usage = f.D(), rop = f.D();
            cxDest = f.L(), cyDest = f.L();
        } else {
            cxDest = f.L(), cyDest = f.L(), rop = f.D(), xSrc = f.L(), ySrc = f.L();
            agg::trans_affine srcXform;
            bool valid = false;
            ReadXform(f, srcXform, valid);
            f.D(); // background colour
            usage = f.D();
            offBmi = f.D(), cbBmi = f.D(), offBits = f.D(), cbBits = f.D();
            if (type == kStretchBlt)
                cxSrc = f.L(), cySrc = f.L();
            else
                cxSrc = cxDest, cySrc = cyDest;
        }
        if (bad)
            return;
        const BoxD dest{double(xDest), double(yDest), double(xDest) + cxDest,
                        double(yDest) + cyDest};
        if (type != kStretchDiBits && cbBmi == 0) {
            if (rop == kRopPatCopy)
                m_dc.PatternFill(dest);
            return;
        }
        if (uint64_t(offBmi) + cbBmi > size || uint64_t(offBits) + cbBits > size) {
            bad = true;
            return;
        }
        if (rop != kRopSrcCopy || usage != kDibRgbColors)
            return;
        DibPtr dib = DecodeMetaDib(record + offBmi, cbBmi, record + offBits, cbBits, m_limits);
        if (!dib)
            return;
        // StretchDIBits counts source rows from the bottom of a bottom-up bitmap.
        double top = ySrc;
        if (type == kStretchDiBits && DecodeLE<LONG>(record + offBmi + 8) > 0)
            top = double(dib->biHeight) - ySrc - cySrc;
        m_dc.DrawImage(dib.get(), {double(xSrc), top, double(xSrc) + cxSrc, top + cySrc}, dest);
    }

    MetaDc& m_dc;
    const DecodeLimits& m_limits;
};

} // namespace

FormatResult DecodeEmf(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits) {
    image.Clear();
    ByteReader in(data, size);
    DWORD type = 0, headerSize = 0, signature = 0, version = 0, bytes = 0, records = 0;
    DWORD descLength = 0, descOffset = 0, palEntries = 0;
    WORD handles = 0, reserved = 0;
    RectL bounds, frame;
    LONG devCx = 0, devCy = 0, mmCx = 0, mmCy = 0;
    if (!in.LE(type) || !in.LE(headerSize) || !in.LE(bounds.left) || !in.LE(bounds.top) ||
        !in.LE(bounds.right) || !in.LE(bounds.bottom) || !in.LE(frame.left) || !in.LE(frame.top) ||
        !in.LE(frame.right) || !in.LE(frame.bottom) || !in.LE(signature) || !in.LE(version) ||
        !in.LE(bytes) || !in.LE(records) || !in.LE(handles) || !in.LE(reserved) ||
        !in.LE(descLength) || !in.LE(descOffset) || !in.LE(palEntries) || !in.LE(devCx) ||
        !in.LE(devCy) || !in.LE(mmCx) || !in.LE(mmCy))
        return FormatResult::malformed;
    if (type != kHeader || signature != kEmfSignature || headerSize < kMinHeaderSize ||
        headerSize % 4 != 0 || headerSize > size)
        return FormatResult::malformed;

    try {
        MetaCanvas canvas;
        MetaDc dc(canvas);
        MetaMapping& map = dc.Map();
        if (devCx > 0 && devCy > 0 && mmCx > 0 && mmCy > 0) {
            map.pixelsPerMmX = double(devCx) / mmCx;
            map.pixelsPerMmY = double(devCy) / mmCy;
        }
        const double frameW = double(frame.right) - frame.left;
        const double frameH = double(frame.bottom) - frame.top;
        int64_t w = 0, h = 0;
        if (frameW > 0 && frameH > 0) {
            w = std::max<int64_t>(1, std::llround(frameW * kPixelsPerInch / kHundredthsMmPerInch));
            h = std::max<int64_t>(1, std::llround(frameH * kPixelsPerInch / kHundredthsMmPerInch));
            // The frame in reference-device pixels fills the picture.
            const double devLeft = frame.left * map.pixelsPerMmX / 100;
            const double devTop = frame.top * map.pixelsPerMmY / 100;
            const double devW = frameW * map.pixelsPerMmX / 100;
            const double devH = frameH * map.pixelsPerMmY / 100;
            map.deviceToPicture = agg::trans_affine_translation(-devLeft, -devTop);
            map.deviceToPicture *= agg::trans_affine_scaling(double(w) / devW, double(h) / devH);
        } else if (bounds.right >= bounds.left && bounds.bottom >= bounds.top) {
            w = int64_t(bounds.right) - bounds.left + 1;
            h = int64_t(bounds.bottom) - bounds.top + 1;
            map.deviceToPicture =
                agg::trans_affine_translation(-double(bounds.left), -double(bounds.top));
        } else {
            return FormatResult::malformed;
        }
        if (!limits.Admits(w, h))
            return FormatResult::tooLarge;
        if (!canvas.Create(static_cast<int>(w), static_cast<int>(h)))
            return FormatResult::outOfMemory;
        dc.SetObjectTableSize(handles);

        EmfPlayer player(dc, limits);
        in.Seek(headerSize);
        while (in.Remaining() > 0) {
            const BYTE* record = in.Here();
            DWORD recType = 0, recSize = 0;
            if (!in.LE(recType) || !in.LE(recSize) || recSize < 8 || recSize % 4 != 0 ||
                recSize - 8 > in.Remaining())
                return FormatResult::malformed;
            in.Skip(recSize - 8);
            if (recType == kEof)
                break;
            if (!player.Play(recType, record, recSize))
                return FormatResult::malformed;
        }
        return canvas.TakeResult(image) ? FormatResult::ok : FormatResult::outOfMemory;
    } catch (const std::bad_alloc&) {
        image.Clear();
        return FormatResult::outOfMemory;
    }
}

} // namespace QelFormats
