/*
 * Draws metafile shapes in one of two modes. After Measure, drawing calls only widen m_drawn, the
 * box of what would be painted; after Create they paint a bitmap that covers just the given area
 * of the picture. Fill, Stroke and DrawImage follow the same path: refuse points that are not
 * finite, shift to the area, clip to it with a margin, then note the box or render. TakeResult
 * moves the bitmap out with its budget lease. DecodeMetafile runs a player and copies the cropped
 * drawing into a full-size image.
 */
#include "qel/imageio/formats/MetaCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QelFormats {

namespace {

// Room kept around the painted area so clipped edges and stroke ends stay out of sight.
constexpr double kClipMargin = 16;

bool IsFinite(const PointList& points) {
    return std::all_of(points.begin(), points.end(),
                       [](PointD p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

// Needs at least one point, as the first is read without a check.
void AddFigure(QelVecLib::CQelPathStorage& path, const PointList& points, bool close) {
    path.move_to(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        path.line_to(points[i].x, points[i].y);
    if (close)
        path.close_polygon();
}

// The top byte of a COLORREF is replaced by full alpha: red, 0x000000FF, becomes 0xFF0000FF.
DWORD OpaquePaint(COLORREF color) {
    return 0xFF000000u | (color & 0x00FFFFFFu);
}

bool IsEmpty(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

} // namespace

void MetaCanvas::Measure(int width, int height) {
    m_dib.reset();
    m_lease.Reset();
    m_measuring = true;
    m_width = width;
    m_height = height;
    // The area starts at 0,0 while measuring, so ToArea shifts nothing and the boxes noted are in
    // picture coordinates.
    m_area = RECT{0, 0, width, height};
    m_drawn = RECT{};
}

bool MetaCanvas::Create(int width, int height, const RECT& area, CQelLoadBudget* budget,
                        bool& tooBig) {
    m_measuring = false;
    m_width = width;
    m_height = height;
    m_area = area;
    const int64_t w = int64_t(area.right) - area.left, h = int64_t(area.bottom) - area.top;
    // Counted before the bitmap is made. An area of 100 by 50 costs 400 * 50 + 40 = 20040 bytes.
    const uint64_t bytes = uint64_t(GetDibStride(w, 32)) * uint64_t(h) + sizeof(BITMAPINFOHEADER);
    // tooBig marks a refusal by the budget; a bitmap that cannot be created returns false without
    // setting it.
    if (!m_lease.Take(budget, bytes)) {
        tooBig = true;
        return false;
    }
    m_dib.reset(CreateDibImage(static_cast<int>(w), static_cast<int>(h), 32, 0));
    if (!m_dib)
        m_lease.Reset();
    return m_dib != nullptr;
}

// In coordinates of the area, not the picture: an area 100 wide with no extra runs from -16 to
// 116.
BoxD MetaCanvas::MarginBox(double extra) const {
    const double m = kClipMargin + extra;
    return {-m, -m, double(m_area.right - m_area.left) + m, double(m_area.bottom - m_area.top) + m};
}

PointList MetaCanvas::ToArea(const PointList& points) const {
    PointList out = points;
    if (m_area.left != 0 || m_area.top != 0)
        for (PointD& p : out)
            p.x -= m_area.left, p.y -= m_area.top;
    return out;
}

void MetaCanvas::NoteDrawn(const PointList& points, double extra) {
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (PointD p : points) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // Clipping keeps the points within a margin of the picture, so they fit a LONG.
    RECT box{LONG(std::max(0.0, std::floor(x0 - extra))),
             LONG(std::max(0.0, std::floor(y0 - extra))),
             LONG(std::min(double(m_width), std::ceil(x1 + extra))),
             LONG(std::min(double(m_height), std::ceil(y1 + extra)))};
    // A shape wholly off the picture ends up here. One to the left has its left edge raised to 0
    // and its right edge at or below 0.
    if (IsEmpty(box))
        return;
    if (IsEmpty(m_drawn)) {
        m_drawn = box;
        return;
    }
    m_drawn.left = std::min(m_drawn.left, box.left);
    m_drawn.top = std::min(m_drawn.top, box.top);
    m_drawn.right = std::max(m_drawn.right, box.right);
    m_drawn.bottom = std::max(m_drawn.bottom, box.bottom);
}

void MetaCanvas::Fill(std::vector<PointList> polygons, COLORREF color, bool evenOdd) {
    if (!m_dib && !m_measuring)
        return;
    polygons.erase(std::remove_if(polygons.begin(), polygons.end(),
                                  [](const PointList& p) { return p.size() < 3 || !IsFinite(p); }),
                   polygons.end());
    if (evenOdd)
        OrientForEvenOdd(polygons);
    QelVecLib::CQelPathStorage path;
    const BoxD box = MarginBox(0);
    for (const PointList& polygon : polygons) {
        const PointList clipped = ClipPolygon(ToArea(polygon), box);
        if (clipped.size() < 3)
            continue;
        if (m_measuring)
            NoteDrawn(clipped, 1);
        else
            AddFigure(path, clipped, true);
    }
    // Measuring adds nothing to the path, so such a call ends here, before the bitmap it lacks is
    // used.
    if (path.total_vertices() == 0)
        return;
    const RECT clip{0, 0, m_area.right - m_area.left, m_area.bottom - m_area.top};
    QelVecLib::CQelRenderVectorObj renderer;
    renderer.AddShapePath(path, QelVecLib::CQelTransMatrix(), &clip);
    renderer.FillSolidColor(m_dib.get(), OpaquePaint(color), 0);
}

void MetaCanvas::Stroke(const std::vector<Figure>& figures, double width, COLORREF color) {
    if ((!m_dib && !m_measuring) || !std::isfinite(width))
        return;
    // At least one pixel and at most enough to cover the picture: for 800 by 600 the limit is 1600
    // + 32 = 1632.
    width = std::clamp(width, 1.0, 2.0 * std::max(m_width, m_height) + 2 * kClipMargin);
    QelVecLib::CQelPathStorage path;
    // The box grows by the full width, so the ends made by clipping, with their caps, fall outside
    // the area.
    const BoxD box = MarginBox(width);
    auto add = [&](const PointList& points, bool close) {
        if (m_measuring)
            NoteDrawn(points, width / 2 + 1);
        else
            AddFigure(path, points, close);
    };
    for (const Figure& figure : figures) {
        if (figure.points.empty() || !IsFinite(figure.points))
            continue;
        PointList points = ToArea(figure.points);
        if (points.size() == 1)
            points.push_back(points[0]); // a dot still gets its round caps
        // A figure wholly inside keeps its closing join; the pieces that clipping leaves are added
        // open.
        const bool inside = std::all_of(points.begin(), points.end(), [&](PointD p) {
            return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
        });
        if (inside) {
            add(points, figure.closed && points.size() > 2);
            continue;
        }
        for (const PointList& piece : ClipPolyline(points, figure.closed, box))
            add(piece, false);
    }
    if (path.total_vertices() == 0)
        return;
    const RECT clip{0, 0, m_area.right - m_area.left, m_area.bottom - m_area.top};
    QelVecLib::CQelRenderVectorObj renderer;
    renderer.AddShapeStrokenPath(path, QelVecLib::CQelTransMatrix(), width, &clip);
    renderer.FillSolidColor(m_dib.get(), OpaquePaint(color), 0);
}

void MetaCanvas::DrawImage(const BITMAPINFOHEADER* image, const BoxD& srcRect,
                           const agg::trans_affine& srcToPicture) {
    // While measuring, image may be null, since only the outline counts.
    if ((!m_measuring && (!m_dib || !image)) || !srcToPicture.is_valid())
        return;
    agg::trans_affine srcToArea = srcToPicture;
    srcToArea *= agg::trans_affine_translation(-m_area.left, -m_area.top);
    PointList quad = {{srcRect.left, srcRect.top},
                      {srcRect.right, srcRect.top},
                      {srcRect.right, srcRect.bottom},
                      {srcRect.left, srcRect.bottom}};
    for (PointD& p : quad)
        srcToArea.transform(&p.x, &p.y);
    if (!IsFinite(quad))
        return;
    // Clipping cuts the outline only. The transform still describes the whole image, so the part
    // left shows the right pixels.
    quad = ClipPolygon(quad, MarginBox(0));
    if (quad.size() < 3)
        return;
    if (m_measuring) {
        NoteDrawn(quad, 1);
        return;
    }
    QelVecLib::CQelPathStorage path;
    AddFigure(path, quad, true);
    // Filling goes from area pixels back to image pixels, hence the inverse; is_valid above has
    // ruled out a matrix without one.
    QelVecLib::CQelTransMatrix inverse(srcToArea);
    inverse.Invert();
    const RECT clip{0, 0, m_area.right - m_area.left, m_area.bottom - m_area.top};
    QelVecLib::CQelRenderVectorObj renderer;
    renderer.AddShapePath(path, QelVecLib::CQelTransMatrix(), &clip);
    renderer.FillImage(m_dib.get(), image, inverse, 0);
}

void MetaCanvas::TakeResult(MetaPicture& out) {
    out.width = m_width;
    out.height = m_height;
    // Read before the move below empties m_dib.
    out.area = m_dib ? m_area : RECT{};
    out.drawing = std::move(m_dib);
    out.lease = std::move(m_lease);
}

FormatResult DecodeMetafile(MetafilePlayer play, const BYTE* data, size_t size, RasterImage& image,
                            const DecodeLimits& limits) {
    image.Clear();
    MetaPicture picture;
    const FormatResult r = play(data, size, picture, limits);
    if (r != FormatResult::ok)
        return r;
    if (!image.Allocate(picture.width, picture.height, limits.budget))
        return FormatResult::tooLarge;
    // Without a drawing the image stays as Allocate left it.
    if (picture.drawing) {
        const size_t rowBytes = size_t(picture.area.right - picture.area.left) * 4;
        // For an area at left 10, top 20, row 0 of the drawing goes to row 20 of the image, from
        // byte 40 on.
        for (LONG y = picture.area.top; y < picture.area.bottom; ++y)
            std::memcpy(image.Row(y) + size_t(picture.area.left) * 4,
                        GetDibRow(picture.drawing.get(), y - picture.area.top), rowBytes);
    }
    image.hasAlpha = true;
    return FormatResult::ok;
}

} // namespace QelFormats
