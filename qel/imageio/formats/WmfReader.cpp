/*
 * Plays a Windows metafile as drawing calls on a MetaDc. PlayWmf reads the optional placement and
 * the header, settles the picture's pixel size and the logical window that fills it, then gives
 * PlayMetafile two callbacks: one sets the mapping and the object table, the other walks the
 * records. WmfPlayer tries each record as an operation shared with EMF and otherwise handles it by
 * number. A malformed record makes the walk return false, as a missing end record does; an unknown
 * one is passed over.
 */
#include "qel/imageio/formats/WmfReader.h"

#include "qel/imageio/formats/MetaPlayer.h"

#include <algorithm>
#include <cmath>

namespace QelFormats {

namespace {

constexpr DWORD kPlaceableKey = 0x9AC6CDD7;
// The header's own length field must give 9 words, the 18 bytes that PlayWmf reads field by field.
constexpr WORD kHeaderWords = 9;
constexpr double kPixelsPerInch = 96;
// Largest side of a picture without a placeable header: the largest banner.
constexpr double kMaxUnplacedSide = 2000;

// Records of WMF alone; those EMF has too are numbered with the player they share.
enum WmfRecord : WORD {
    kEof = 0x0000,
    kCreatePalette = 0x00F7,
    kSetMapMode = 0x0103,
    kSelectObject = 0x012D,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kPolyPolygon = 0x0538,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kDibBitBlt = 0x0940,
    kDibStretchBlt = 0x0B41,
    kStretchDib = 0x0F43,
};

constexpr WORD kDibRgbColors = 0;

struct Placement {
    bool placeable = false;
    SHORT left = 0, top = 0, right = 0, bottom = 0;
    WORD inch = 0;
};

// Record parameters start right after the record's size and function.
class Params : public MetaFields {
public:
    Params(const BYTE* p, size_t n, bool& bad) : MetaFields(p, n, 0, bad) {}
};

class WmfPlayer {
public:
    WmfPlayer(MetaDc& dc, const DecodeLimits& limits) : m_dc(dc), m_limits(limits) {}

    // False when a record is malformed.
    bool Play(WORD function, const BYTE* params, size_t size) {
        // bad is shared by reference with the parameter reader; the polygon and blit cases below
        // test it after their reads and before they draw.
        bool bad = false;
        Params p(params, size, bad);
        Dispatch(function, p, size, bad);
        return !bad;
    }

private:
    void Dispatch(WORD function, Params& p, size_t size, bool& bad) {
        if (const std::optional<MetaOp> op = FindMetaOp(function, true)) {
            PlayOp(m_dc, *op, p, true);
            return;
        }
        MetaMapping& map = m_dc.Map();
        switch (function) {
        case kSetMapMode: {
            // Only the scalable modes change the mapping: the others would draw at the player's
            // device scale and lose the placement of the picture.
            const WORD mode = p.W();
            if (mode == kMapIsotropic || mode == kMapAnisotropic)
                map.mapMode = mode;
            break;
        }
        case kCreatePenIndirect: {
            const WORD style = p.W();
            const SHORT width = p.S();
            // The pen width is stored as a point: x is the width, and y is read only to reach the
            // colour.
            p.S();
            m_dc.AddObject(MakePen(style, width, p.D()));
            break;
        }
        case kCreateBrushIndirect: {
            const WORD style = p.W();
            m_dc.AddObject(MakeBrush(style, p.D()));
            break;
        }
        case kCreatePalette:
        case kCreatePatternBrush:
        case kDibCreatePatternBrush:
        case kCreateFontIndirect:
        case kCreateRegion:
            // Select and delete records name objects by slot number, so leaving these out would
            // shift the numbers of the objects created after them.
            m_dc.AddObject({MetaObject::kOther}); // takes a slot all the same
            break;
        case kSelectObject:
            m_dc.SelectObject(p.W());
            break;
        case kDeleteObject:
            m_dc.DeleteObject(p.W());
            break;
        case kPolygon:
        case kPolyline: {
            const SHORT count = p.S();
            // Must be tested before the cast, which would turn -1 into a huge count.
            if (count < 0) {
                bad = true;
                break;
            }
            PointList points = p.Points(size_t(count), true);
            if (!bad)
                PlayPoly(m_dc, function == kPolygon ? MetaPoly::kPolygon : MetaPoly::kPolyline,
                         std::move(points));
            break;
        }
        case kPolyPolygon: {
            const WORD polys = p.W();
            // Each count is a two-byte word, so 5 polygons need 10 bytes; tested before the table
            // of counts is made.
            if (size_t(polys) * 2 > p.Remaining()) {
                bad = true;
                break;
            }
            std::vector<WORD> counts(polys);
            for (WORD& c : counts)
                c = p.W();
            std::vector<PointList> polygons;
            for (WORD c : counts) {
                polygons.push_back(p.Points(c, true));
                if (bad)
                    return;
            }
            m_dc.Polygons(polygons);
            break;
        }
        case kPatBlt: {
            const DWORD rop = p.D();
            // WMF stores parameters last to first, so height and width come before y and x. Each
            // read moves the reader on, so the order of the declarations matters.
            const SHORT h = p.S(), w = p.S(), y = p.S(), x = p.S();
            const MetaBlit pattern{.rop = rop,
                                   .dest = {double(x), double(y), double(x) + w, double(y) + h}};
            if (!bad)
                PlayBlit(m_dc, pattern, m_limits);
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
        MetaBlit blit{
            .rop = rop,
            .rgbColors = usage == kDibRgbColors,
            .dest = {double(xDst), double(yDst), double(xDst) + dstW, double(yDst) + dstH},
            .xSrc = double(xSrc),
            .ySrc = double(ySrc),
            .srcW = double(srcW),
            .srcH = double(srcH),
            .rowsFromBottom = function == kStretchDib};
        // What is left of the record is the bitmap. kStretchDib carries one at any length, so the
        // bare length does not count for it.
        if (function == kStretchDib || size != bareBytes)
            blit.info = p.Here(), blit.infoSize = p.Remaining();
        PlayBlit(m_dc, blit, m_limits);
    }

    MetaDc& m_dc;
    const DecodeLimits& m_limits;
};

bool ReadPlacement(ByteReader& in, Placement& pl) {
    DWORD key = 0;
    if (!in.LE(key))
        return false;
    // Without the key these four bytes are already part of the header, so the reader goes back to
    // the start.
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
    // The reader is a copy, so the caller's stays at the first record for the playing. Each origin
    // met replaces the last, and the first extent with no zero side ends the scan; origins after
    // it are not seen.
    bool haveExt = false;
    while (in.Remaining() >= 6) {
        DWORD words = 0;
        WORD function = 0;
        const BYTE* rec = in.Here();
        // words counts the 3-word head, already read here: 5 words need 4 more bytes. The test
        // also keeps the reads at rec + 6 and rec + 8 inside the data.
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
    return DecodeMetafile(PlayWmf, data, size, image, limits);
}

FormatResult PlayWmf(const BYTE* data, size_t size, MetaPicture& picture,
                     const DecodeLimits& limits) {
    picture = MetaPicture{};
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

    // The logical window that fills the picture.
    MetaMapping window;
    double width = 0, height = 0;
    if (pl.placeable) {
        if (pl.inch == 0 || pl.right == pl.left || pl.bottom == pl.top)
            return FormatResult::malformed;
        // inch is the number of logical units per inch: 2880 units at 1440 per inch give 2 * 96 =
        // 192 pixels.
        width = std::abs(double(pl.right) - pl.left) * kPixelsPerInch / pl.inch;
        height = std::abs(double(pl.bottom) - pl.top) * kPixelsPerInch / pl.inch;
        window.winOrgX = pl.left;
        window.winOrgY = pl.top;
        // The extents keep their sign, unlike the sizes, so a frame whose right is less than its
        // left still maps onto the picture, mirrored.
        window.winExtX = double(pl.right) - pl.left;
        window.winExtY = double(pl.bottom) - pl.top;
    } else {
        if (!FindWindow(in, window))
            return FormatResult::unsupported; // nothing says how large the picture is
        width = std::fabs(window.winExtX);
        height = std::fabs(window.winExtY);
        // One logical unit is one pixel here, shrunk when the longer side passes 2000 and never
        // enlarged: 4000 x 1000 gets fit 0.5 and becomes 2000 x 500. FindWindow refuses zero
        // extents, so the divisor is at least 1.
        const double fit = kMaxUnplacedSide / std::max(width, height);
        if (fit < 1)
            width *= fit, height *= fit;
    }
    const int64_t w = std::max<int64_t>(1, std::llround(width));
    const int64_t h = std::max<int64_t>(1, std::llround(height));

    auto start = [&](MetaDc& dc) {
        MetaMapping& map = dc.Map();
        // Maps the window found above onto the whole w x h picture; anisotropic mode lets the two
        // axes scale apart. Window records played later may still change it.
        map.mapMode = kMapAnisotropic;
        map.winOrgX = window.winOrgX, map.winOrgY = window.winOrgY;
        map.winExtX = window.winExtX, map.winExtY = window.winExtY;
        map.vpExtX = double(w);
        map.vpExtY = double(h);
        dc.SetObjectTableSize(objects);
    };
    auto play = [&](MetaDc& dc) {
        WmfPlayer player(dc, limits);
        // A fresh copy on each call, so the records start from the first one whenever play is run.
        ByteReader records = in;
        while (records.Remaining() > 0) {
            DWORD words = 0;
            WORD function = 0;
            // The tests run in this order because words - 3 would wrap round for sizes below 3.
            if (!records.LE(words) || !records.LE(function) || words < 3 ||
                uint64_t(words - 3) * 2 > records.Remaining())
                return false;
            const BYTE* body = nullptr;
            records.Take(uint64_t(words - 3) * 2, body);
            if (function == kEof)
                return true;
            if (!player.Play(function, body, size_t(words - 3) * 2))
                return false;
        }
        return false; // cut short: no end record
    };
    return PlayMetafile(w, h, limits, picture, start, play);
}

} // namespace QelFormats
