/*
 * Plays the records of an enhanced metafile into a picture. PlayEmf checks the header, works out
 * the picture's size and the transform from device to picture, and gives PlayMetafile two
 * callbacks: one sets up the MetaDc, the other walks the records up to the end record. Each record
 * goes through EmfPlayer, which tries the operations shared with WMF before its own switch.
 * Mapping, objects and paths live in the MetaDc and carry over from record to record, so file
 * order matters. A read past a record's end raises a shared flag that makes the whole file
 * malformed.
 */
#include "qel/imageio/formats/EmfReader.h"

#include "qel/imageio/formats/MetaPlayer.h"

#include <algorithm>
#include <cmath>

namespace QelFormats {

namespace {

constexpr DWORD kEmfSignature = 0x464D4520; // " EMF"
// The bytes PlayEmf reads from the header: 21 fields of four bytes and two of two, 84 + 4 = 88.
constexpr size_t kMinHeaderSize = 88;
constexpr double kPixelsPerInch = 96;
constexpr double kHundredthsMmPerInch = 2540;
// Largest scale a world transform may hold.
constexpr double kMaxTransform = 1e6;

// Records of EMF alone; those WMF has too are numbered with the player they share.
enum EmfRecord : DWORD {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kEof = 14,
    kSetMapMode = 17,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kCreatePalette = 49,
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

// High bit of the index in a select record: the other bits then number a stock object, not a slot
// of the object table.
constexpr DWORD kStockObject = 0x80000000;
constexpr DWORD kPenGeometric = 0x00010000;
constexpr DWORD kBrushSolid = 0;
constexpr DWORD kBrushHatched = 2;
constexpr DWORD kDibRgbColors = 0;

enum WorldModify : DWORD { kWorldIdentity = 1, kWorldLeft = 2, kWorldRight = 3, kWorldSet = 4 };

struct RectL {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};

// The fields of a record follow its type and size.
class Fields : public MetaFields {
public:
    Fields(const BYTE* record, size_t size, bool& bad) : MetaFields(record, size, 8, bad) {}
    RectL Rect() {
        RectL r;
        // The comma operator fixes the order of these reads, which must follow the order of the
        // fields in the record.
        r.left = L(), r.top = L(), r.right = L(), r.bottom = L();
        return r;
    }
};

// Holds references only, so the MetaDc and the limits must outlive it. It keeps nothing between
// records itself.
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
    // With small set, a point is two 16-bit values, four bytes instead of eight. The flag is
    // tested after the points are read, so a record cut short draws nothing.
    void Poly(MetaPoly kind, Fields& f, bool small, bool& bad) {
        f.Rect(); // bounds
        const DWORD count = f.D();
        PointList points = f.Points(count, small);
        if (!bad)
            PlayPoly(m_dc, kind, std::move(points));
    }

    void PolyPoly(DWORD type, Fields& f, bool small, bool& bad) {
        f.Rect();
        const DWORD polys = f.D();
        const DWORD total = f.D();
        // Each count takes four bytes, so this bounds the vector by what the record can hold
        // before any memory is asked for.
        if (polys > f.Remaining() / 4) {
            bad = true;
            return;
        }
        std::vector<DWORD> counts(polys);
        // Summed in 64 bits so that it cannot wrap: counts of 0xFFFFFFFF and 2 would come to 1 in
        // 32 bits and agree with a total of 1.
        uint64_t sum = 0;
        for (DWORD& c : counts) {
            c = f.D();
            sum += c;
        }
        // Counts of 3 and 5 need a total of 8 and at least 32 bytes of small points, or 64 of
        // large ones.
        if (sum != total || total > f.Remaining() / (small ? 4 : 8)) {
            bad = true;
            return;
        }
        std::vector<PointList> lists;
        for (DWORD c : counts)
            lists.push_back(f.Points(c, small));
        if (bad)
            return;
        if (type == kPolyPolygon || type == kPolyPolygon16)
            m_dc.Polygons(lists);
        else
            m_dc.Polylines(lists);
    }

    // An unusable matrix only clears valid and does not make the record malformed. All six values
    // are read in either case, so the cursor ends at the field after the matrix.
    void ReadXform(Fields& f, agg::trans_affine& m, bool& valid) {
        // Values in braces are evaluated from left to right, which keeps the reads in field order.
        const double v[6] = {f.F(), f.F(), f.F(), f.F(), f.F(), f.F()};
        valid = std::all_of(std::begin(v), std::end(v), [](double x) {
            return std::isfinite(x) && std::fabs(x) <= kMaxTransform;
        });
        // eM11, eM12, eM21, eM22, eDx, eDy: x' = x eM11 + y eM21 + eDx.
        m = agg::trans_affine(v[0], v[1], v[2], v[3], v[4], v[5]);
        // A matrix that flattens the plane has no inverse. Tiny scales fail too: 1e-7 both ways
        // gives a determinant of 1e-14.
        if (valid && std::fabs(m.determinant()) < 1e-12)
            valid = false;
    }

    // An index that is neither a pen nor a brush, such as a stock font, comes back as kOther.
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
        // Operations that WMF has too are played by the shared code and never reach the switch
        // below.
        if (const std::optional<MetaOp> op = FindMetaOp(type, false)) {
            PlayOp(m_dc, *op, f, false);
            return;
        }
        MetaMapping& map = m_dc.Map();
        switch (type) {
        case kPolygon:
        case kPolygon16:
            Poly(MetaPoly::kPolygon, f, type == kPolygon16, bad);
            break;
        case kPolyline:
        case kPolyline16:
            Poly(MetaPoly::kPolyline, f, type == kPolyline16, bad);
            break;
        case kPolylineTo:
        case kPolylineTo16:
            Poly(MetaPoly::kPolylineTo, f, type == kPolylineTo16, bad);
            break;
        case kPolyBezier:
        case kPolyBezier16:
            Poly(MetaPoly::kPolyBezier, f, type == kPolyBezier16, bad);
            break;
        case kPolyBezierTo:
        case kPolyBezierTo16:
            Poly(MetaPoly::kPolyBezierTo, f, type == kPolyBezierTo16, bad);
            break;
        case kPolyPolygon:
        case kPolyPolyline:
            PolyPoly(type, f, false, bad);
            break;
        case kPolyPolygon16:
        case kPolyPolyline16:
            PolyPoly(type, f, true, bad);
            break;
        case kSetMapMode: {
            const DWORD mode = f.D();
            // An unknown mode leaves the current one in force; the file is still good.
            if (mode < kMapText || mode > kMapAnisotropic)
                break;
            const bool scalable = mode == kMapIsotropic || mode == kMapAnisotropic;
            // Done only on the way from a fixed mode to a scalable one. A change between the two
            // scalable modes keeps the extents already set.
            if (scalable && map.mapMode != kMapIsotropic && map.mapMode != kMapAnisotropic) {
                // The new extents start at the scale of the fixed mode left behind.
                MetaMapping fixed = map;
                // Without the world transform, the picture transform and the origins, the matrix
                // holds nothing but the scale of the old mode.
                fixed.world.reset();
                fixed.deviceToPicture.reset();
                fixed.winOrgX = fixed.winOrgY = fixed.vpOrgX = fixed.vpOrgY = 0;
                const agg::trans_affine m = fixed.LogicalToPicture();
                // Only the ratio of the extents matters: if the old mode made one unit 0.1 device
                // pixel, a window of 1 and a viewport of 0.1 keep that scale.
                map.winExtX = map.winExtY = 1;
                map.vpExtX = m.sx;
                map.vpExtY = m.sy;
            }
            // Set last, because the copy above must still see the mode being left.
            map.mapMode = static_cast<int>(mode);
            break;
        }
        case kSetWorldTransform:
        case kModifyWorldTransform: {
            agg::trans_affine x;
            bool valid = false;
            ReadXform(f, x, valid);
            // The set record has no mode field, so it is played as a modify record with mode
            // kWorldSet.
            const DWORD mode = type == kSetWorldTransform ? DWORD(kWorldSet) : f.D();
            if (bad)
                break;
            // Tested before valid, since this mode ignores the matrix and must work even when its
            // values are unusable. The other modes leave the world transform alone if the matrix
            // is not valid.
            if (mode == kWorldIdentity) {
                map.world.reset();
            } else if (valid && mode == kWorldSet) {
                map.world = x;
            } else if (valid && mode == kWorldLeft) {
                agg::trans_affine m = x; // the new transform applies first
                m *= map.world;
                map.world = m;
            } else if (valid && mode == kWorldRight) {
                // Here the new transform applies last. With a world shift of 10 and a new scale of
                // 2, x = 5 becomes 30; the left order above gives 20.
                map.world *= x;
            }
            break;
        }
        case kSelectObject: {
            const DWORD index = f.D();
            if (bad)
                break;
            // 0x80000007 has the high bit and so means stock object 7, the black pen; plain 7 is
            // slot 7 of the table.
            if (index & kStockObject) {
                const MetaObject o = StockObject(index & ~kStockObject);
                // A stock object of another kind leaves the selected pen and brush as they are.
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
            // The width is stored as a point; its y is read just to reach the colour.
            f.L();
            // One read at most inside the call: the order in which arguments are evaluated is not
            // fixed, so two could swap their fields.
            const MetaObject o = MakePen(style, width, f.D());
            if (!bad)
                m_dc.PutObject(index, o);
            break;
        }
        case kExtCreatePen: {
            const DWORD index = f.D();
            f.Skip(16); // pattern bitmap offsets and sizes
            const DWORD style = f.D(), width = f.D(), brushStyle = f.D();
            MetaObject o = MakePen(style, width, f.D());
            // A pen with any other brush style, such as a pattern, is hidden rather than drawn in
            // a plain colour.
            o.pen.visible =
                o.pen.visible && (brushStyle == kBrushSolid || brushStyle == kBrushHatched);
            // A style without the geometric bit is a cosmetic pen.
            o.pen.cosmetic = (style & kPenGeometric) == 0;
            if (!bad)
                m_dc.PutObject(index, o);
            break;
        }
        case kCreateBrushIndirect: {
            const DWORD index = f.D(), style = f.D();
            const MetaObject o = MakeBrush(style, f.D());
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
            // Objects that are not played still take their slot, so a later select of this index
            // does not find an older pen or brush there.
            if (!bad)
                m_dc.PutObject(index, {MetaObject::kOther});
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

    // Gathers the two record layouts into one MetaBlit. The field order differs between them:
    // StretchDIBits stores the destination size last, the other two store it right after the
    // position.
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
            // Read to bring the cursor to the fields after it.
            ReadXform(f, srcXform, valid);
            f.D(); // background colour
            usage = f.D();
            offBmi = f.D(), cbBmi = f.D(), offBits = f.D(), cbBits = f.D();
            // BitBlt has no source size in its record, as it copies without scaling; the
            // destination size serves for both.
            if (type == kStretchBlt)
                cxSrc = f.L(), cySrc = f.L();
            else
                cxSrc = cxDest, cySrc = cyDest;
        }
        if (bad)
            return;
        // The far corner is added up in double, because a position near the LONG limit plus a size
        // could overflow as an integer.
        MetaBlit blit{
            .rop = rop,
            .rgbColors = usage == kDibRgbColors,
            .dest = {double(xDest), double(yDest), double(xDest) + cxDest, double(yDest) + cyDest},
            .xSrc = double(xSrc),
            .ySrc = double(ySrc),
            .srcW = double(cxSrc),
            .srcH = double(cySrc),
            .rowsFromBottom = type == kStretchDiBits};
        // BitBlt and StretchBlt may come without a bitmap, for operations that need no source;
        // info and bits then stay unset. StretchDIBits goes through the range check in every case.
        if (type == kStretchDiBits || cbBmi != 0) {
            // Offsets count from the start of the record, type and size included. The sums are
            // 64-bit, since 0xFFFFFFF0 + 0x20 would wrap to 0x10 and pass.
            if (uint64_t(offBmi) + cbBmi > size || uint64_t(offBits) + cbBits > size) {
                bad = true;
                return;
            }
            // These point into the file's data without a copy, so the data must stay in place
            // while the blit is played.
            blit.info = record + offBmi, blit.infoSize = cbBmi;
            blit.bits = record + offBits, blit.bitsSize = cbBits;
        }
        PlayBlit(m_dc, blit, m_limits);
    }

    MetaDc& m_dc;
    const DecodeLimits& m_limits;
};

} // namespace

FormatResult DecodeEmf(const BYTE* data, size_t size, RasterImage& image,
                       const DecodeLimits& limits) {
    return DecodeMetafile(PlayEmf, data, size, image, limits);
}

FormatResult PlayEmf(const BYTE* data, size_t size, MetaPicture& picture,
                     const DecodeLimits& limits) {
    // Cleared first, so a header that fails leaves an empty picture and not the caller's old one.
    picture = MetaPicture{};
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
    // The header may be longer than the fields read here. Its own size says where the records
    // begin, so it must be a multiple of four and lie within the data.
    if (type != kHeader || signature != kEmfSignature || headerSize < kMinHeaderSize ||
        headerSize % 4 != 0 || headerSize > size)
        return FormatResult::malformed;

    // Where the frame (or the bounds) lies on the reference device and in the picture.
    double pixelsPerMmX = 96 / 25.4, pixelsPerMmY = 96 / 25.4;
    // All four must be positive, or the 96 dpi default stays. This also keeps zero out of the
    // divisions here and of the scaling further down.
    if (devCx > 0 && devCy > 0 && mmCx > 0 && mmCy > 0) {
        pixelsPerMmX = double(devCx) / mmCx;
        pixelsPerMmY = double(devCy) / mmCy;
    }
    // Subtracted as double, since the difference of two LONG values may not fit a LONG.
    const double frameW = double(frame.right) - frame.left;
    const double frameH = double(frame.bottom) - frame.top;
    int64_t w = 0, h = 0;
    agg::trans_affine deviceToPicture;
    if (frameW > 0 && frameH > 0) {
        // The frame is in hundredths of a millimetre: a width of 5080 is two inches, 5080 * 96 /
        // 2540 = 192 pixels. A very thin frame still gets one pixel.
        w = std::max<int64_t>(1, std::llround(frameW * kPixelsPerInch / kHundredthsMmPerInch));
        h = std::max<int64_t>(1, std::llround(frameH * kPixelsPerInch / kHundredthsMmPerInch));
        // The frame in reference-device pixels fills the picture.
        const double devLeft = frame.left * pixelsPerMmX / 100;
        const double devTop = frame.top * pixelsPerMmY / 100;
        const double devW = frameW * pixelsPerMmX / 100;
        const double devH = frameH * pixelsPerMmY / 100;
        // Shift first, then scale, so the frame's corner lands on 0,0. On a device with 4 pixels
        // per mm, a frame from 0 to 2540 spans 101.6 device pixels and the picture 96, a scale of
        // about 0.945.
        deviceToPicture = agg::trans_affine_translation(-devLeft, -devTop);
        deviceToPicture *= agg::trans_affine_scaling(double(w) / devW, double(h) / devH);
    } else if (bounds.right >= bounds.left && bounds.bottom >= bounds.top) {
        // The bounds include their last pixel: 0 to 99 is 100 wide, and equal edges make one
        // pixel.
        w = int64_t(bounds.right) - bounds.left + 1;
        h = int64_t(bounds.bottom) - bounds.top + 1;
        deviceToPicture = agg::trans_affine_translation(-double(bounds.left), -double(bounds.top));
    } else {
        return FormatResult::malformed;
    }

    // Both callbacks capture by reference, so they may run only while PlayEmf does.
    auto start = [&](MetaDc& dc) {
        MetaMapping& map = dc.Map();
        map.pixelsPerMmX = pixelsPerMmX;
        map.pixelsPerMmY = pixelsPerMmY;
        map.deviceToPicture = deviceToPicture;
        dc.SetObjectTableSize(handles);
    };
    // Each call makes its own player and reader and starts right after the header, so the records
    // can be played again from the top.
    auto play = [&](MetaDc& dc) {
        EmfPlayer player(dc, limits);
        ByteReader records(data, size);
        // Cannot fail: headerSize was checked against size above.
        records.Seek(headerSize);
        while (records.Remaining() > 0) {
            const BYTE* record = records.Here();
            DWORD recType = 0, recSize = 0;
            // The size counts the eight bytes just read. Testing for less than 8 first matters, as
            // 4 - 8 would wrap to a huge DWORD.
            if (!records.LE(recType) || !records.LE(recSize) || recSize < 8 || recSize % 4 != 0 ||
                recSize - 8 > records.Remaining())
                return false;
            records.Skip(recSize - 8);
            // Whatever follows the end record is ignored.
            if (recType == kEof)
                return true;
            if (!player.Play(recType, record, recSize))
                return false;
        }
        return false; // cut short: no end record
    };
    return PlayMetafile(w, h, limits, picture, start, play);
}

} // namespace QelFormats
