/*
 * Carries out the drawing steps common to both metafile formats and runs a whole file into a
 * picture. A record number goes through FindMetaOp to a common operation, whose arguments PlayOp
 * reads and hands to the MetaDc; point lists and bitmaps reach the same MetaDc through PlayPoly
 * and PlayBlit. PlayMetafile drives it all in two passes over the same records, the first on a
 * measuring canvas and the second on a real one, so the callbacks must do the same work each time
 * they are called.
 */
#include "qel/imageio/formats/MetaPlayer.h"

#include "qel/imageio/formats/MetaDib.h"

#include <cmath>
#include <new>

namespace QelFormats {

namespace {

constexpr DWORD kPenNull = 5;
constexpr DWORD kPenStyleMask = 0x0F;
constexpr DWORD kBrushSolid = 0;
constexpr DWORD kBrushHatched = 2;
constexpr DWORD kRopSrcCopy = 0x00CC0020;
constexpr DWORD kRopPatCopy = 0x00F00021;

} // namespace

namespace {

// Each common record with its number in the two formats (0: an EMF has none).
struct MetaOpNumbers {
    MetaOp op;
    DWORD emf;
    WORD wmf;
};
constexpr MetaOpNumbers kMetaOps[] = {
    {MetaOp::kSaveDc, 33, 0x001E},           {MetaOp::kRestoreDc, 34, 0x0127},
    {MetaOp::kSetPolyFillMode, 19, 0x0106},  {MetaOp::kSetWindowOrg, 10, 0x020B},
    {MetaOp::kSetViewportOrg, 12, 0x020D},   {MetaOp::kOffsetWindowOrg, 0, 0x020F},
    {MetaOp::kOffsetViewportOrg, 0, 0x0211}, {MetaOp::kSetWindowExt, 9, 0x020C},
    {MetaOp::kSetViewportExt, 11, 0x020E},   {MetaOp::kScaleWindowExt, 32, 0x0410},
    {MetaOp::kScaleViewportExt, 31, 0x0412}, {MetaOp::kMoveTo, 27, 0x0214},
    {MetaOp::kLineTo, 54, 0x0213},           {MetaOp::kRectangle, 43, 0x041B},
    {MetaOp::kEllipse, 42, 0x0418},          {MetaOp::kRoundRect, 44, 0x061C},
};

// The count must match the argument order listed with MetaOp: for 16-bit records it also decides
// which slot each value goes to. Operations that take a pair fall to the default.
int ArgCount(MetaOp op) {
    switch (op) {
    case MetaOp::kSaveDc:
        return 0;
    case MetaOp::kRestoreDc:
    case MetaOp::kSetPolyFillMode:
        return 1;
    case MetaOp::kScaleWindowExt:
    case MetaOp::kScaleViewportExt:
    case MetaOp::kRectangle:
    case MetaOp::kEllipse:
        return 4;
    case MetaOp::kRoundRect:
        return 6;
    default:
        return 2;
    }
}

} // namespace

std::optional<MetaOp> FindMetaOp(DWORD record, bool wmf) {
    // The zero test keeps an EMF record numbered 0 from matching the two offset operations, which
    // have no EMF number.
    for (const MetaOpNumbers& n : kMetaOps)
        if (wmf ? record == n.wmf : (n.emf != 0 && record == n.emf))
            return n.op;
    return std::nullopt;
}

void PlayOp(MetaDc& dc, MetaOp op, MetaFields& fields, bool small) {
    LONG a[6] = {};
    const int n = ArgCount(op);
    // 16-bit arguments are stored last first, so they fill the array from the back. For a
    // rectangle the first value read is the bottom and goes to a[3], the fourth is the left and
    // goes to a[0].
    for (int i = 0; i < n; ++i)
        a[small ? n - 1 - i : i] = small ? fields.S() : fields.L();
    // Checked after all reads and before anything is played, so a short record never acts on the
    // zeros that stand in for its lacking fields.
    if (fields.Bad())
        return;
    MetaMapping& map = dc.Map();
    const BoxD box{double(a[0]), double(a[1]), double(a[2]), double(a[3])};
    switch (op) {
    case MetaOp::kSaveDc:
        dc.SaveDc();
        break;
    case MetaOp::kRestoreDc:
        dc.RestoreDc(a[0]);
        break;
    case MetaOp::kSetPolyFillMode:
        // Any mode other than 2 means alternate filling, unknown values included.
        dc.State().alternateFill = a[0] != 2;
        break;
    case MetaOp::kSetWindowOrg:
        map.winOrgX = a[0], map.winOrgY = a[1];
        break;
    case MetaOp::kSetViewportOrg:
        map.vpOrgX = a[0], map.vpOrgY = a[1];
        break;
    case MetaOp::kOffsetWindowOrg:
        map.winOrgX += a[0], map.winOrgY += a[1];
        break;
    case MetaOp::kOffsetViewportOrg:
        map.vpOrgX += a[0], map.vpOrgY += a[1];
        break;
    case MetaOp::kSetWindowExt:
    case MetaOp::kSetViewportExt:
        map.SetExtent(op == MetaOp::kSetWindowExt, a[0], a[1]);
        break;
    case MetaOp::kScaleWindowExt:
    case MetaOp::kScaleViewportExt:
        map.ScaleExtent(op == MetaOp::kScaleWindowExt, a[0], a[1], a[2], a[3]);
        break;
    case MetaOp::kMoveTo:
        dc.MoveTo({double(a[0]), double(a[1])});
        break;
    case MetaOp::kLineTo:
        dc.LineTo({double(a[0]), double(a[1])});
        break;
    case MetaOp::kRectangle:
        dc.Rectangle(box);
        break;
    case MetaOp::kEllipse:
        dc.Ellipse(box);
        break;
    case MetaOp::kRoundRect:
        dc.RoundRect(box, a[4], a[5]);
        break;
    }
}

void PlayPoly(MetaDc& dc, MetaPoly kind, PointList points) {
    if (points.empty())
        return;
    switch (kind) {
    case MetaPoly::kPolygon:
        dc.Polygons({std::move(points)});
        break;
    case MetaPoly::kPolyline:
        dc.Polylines({std::move(points)});
        break;
    case MetaPoly::kPolylineTo:
        dc.PolylineTo(points);
        break;
    case MetaPoly::kPolyBezier:
        dc.PolyBezier(points);
        break;
    case MetaPoly::kPolyBezierTo:
        dc.PolyBezierTo(points);
        break;
    }
}

MetaObject MakePen(DWORD style, double width, DWORD color) {
    MetaObject o{MetaObject::kPen};
    o.pen.color = color & 0xFFFFFF;
    // Only the low four bits name the line style; the bits above them carry other pen attributes,
    // so 0x10005 is still a null pen.
    o.pen.visible = (style & kPenStyleMask) != kPenNull;
    o.pen.width = std::fabs(width);
    return o;
}

MetaObject MakeBrush(DWORD style, DWORD color) {
    MetaObject o{MetaObject::kBrush};
    o.brush.color = color & 0xFFFFFF;
    o.brush.visible = style == kBrushSolid || style == kBrushHatched;
    return o;
}

void PlayBlit(MetaDc& dc, const MetaBlit& blit, const DecodeLimits& limits) {
    // Without a bitmap, only a plain pattern copy has an effect; any other raster operation is
    // passed over without failing the file.
    if (!blit.info) {
        if (blit.rop == kRopPatCopy)
            dc.PatternFill(blit.dest);
        return;
    }
    if (blit.rop != kRopSrcCopy || !blit.rgbColors)
        return;
    if (dc.Measuring()) {
        // Where the bitmap would land is all that counts; its rows need not be read.
        dc.DrawImage(nullptr, {0, 0, blit.srcW, blit.srcH}, blit.dest);
        return;
    }
    // Declared before the bitmap so that it is destroyed after it: the budget is given back only
    // once the pixels are gone.
    CQelBudgetLease lease;
    DibPtr dib =
        blit.bits ? DecodeMetaDib(blit.info, blit.infoSize, blit.bits, blit.bitsSize, limits, lease)
                  : DecodePackedMetaDib(blit.info, blit.infoSize, limits, lease);
    // A bitmap that cannot be decoded is left out and the rest of the metafile still plays.
    if (!dib)
        return;
    double top = blit.ySrc;
    // Turns a row counted from the bottom into one counted from the top. With a bitmap 100 rows
    // high, ySrc 10 and srcH 20, the source runs from row 70 to row 90. A positive height in the
    // header marks a bottom-up bitmap.
    if (blit.rowsFromBottom && DecodeLE<LONG>(blit.info + 8) > 0)
        top = double(dib->biHeight) - blit.ySrc - blit.srcH;
    dc.DrawImage(dib.get(), {blit.xSrc, top, blit.xSrc + blit.srcW, top + blit.srcH}, blit.dest);
}

FormatResult PlayMetafile(int64_t width, int64_t height, const DecodeLimits& limits,
                          MetaPicture& picture, const std::function<void(MetaDc&)>& start,
                          const std::function<bool(MetaDc&)>& play) {
    picture = MetaPicture{};
    if (!limits.Admits(width, height))
        return FormatResult::tooLarge;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    try {
        // A first run checks every record and measures where the drawing lands: a malformed
        // file fails before any canvas is made, and the canvas covers the drawing alone. A
        // drawing over half the picture or more is painted on the whole of it, which can then
        // become the image as it is.
        MetaCanvas measure;
        // The same width and height go to both canvases, so the measured area holds for the
        // painting pass as well.
        measure.Measure(w, h);
        MetaDc probe(measure);
        start(probe);
        if (!play(probe))
            return FormatResult::malformed;
        RECT area = measure.Drawn();
        picture.width = w, picture.height = h;
        // A file that draws nothing is still a success: the picture has its size, an empty area
        // and no drawing.
        if (area.right <= area.left || area.bottom <= area.top)
            return FormatResult::ok;
        // Widened before multiplying, as the product of two sides may not fit in 32 bits. On a 100
        // x 100 picture a drawing of 50 x 100 gives 10000 on both sides of the test below and so
        // takes the whole picture.
        const uint64_t drawn = uint64_t(area.right - area.left) * uint64_t(area.bottom - area.top);
        if (drawn * 2 >= uint64_t(width) * uint64_t(height))
            area = RECT{0, 0, w, h};

        MetaCanvas canvas;
        bool tooBig = false;
        if (!canvas.Create(w, h, area, limits.budget, tooBig))
            return tooBig ? FormatResult::tooLarge : FormatResult::outOfMemory;
        MetaDc dc(canvas);
        // The painting pass uses a new MetaDc, so start has to set up the drawing state again.
        start(dc);
        if (!play(dc))
            return FormatResult::malformed;
        // Handed over only after every record has played, so a failed second pass leaves no
        // half-painted drawing in the picture.
        canvas.TakeResult(picture);
        return FormatResult::ok;
    } catch (const std::bad_alloc&) {
        picture = MetaPicture{};
        return FormatResult::outOfMemory;
    }
}

} // namespace QelFormats
