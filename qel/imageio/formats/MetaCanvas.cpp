#include "qel/imageio/formats/MetaCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QelFormats {

namespace {

// Room kept around the picture so clipped edges and stroke ends stay out of sight.
constexpr double kClipMargin = 16;

bool IsFinite(const PointList& points) {
    return std::all_of(points.begin(), points.end(),
                       [](PointD p) { return std::isfinite(p.x) && std::isfinite(p.y); });
}

void AddFigure(QelVecLib::CQelPathStorage& path, const PointList& points, bool close) {
    path.move_to(points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
        path.line_to(points[i].x, points[i].y);
    if (close)
        path.close_polygon();
}

DWORD OpaquePaint(COLORREF color) {
    return 0xFF000000u | (color & 0x00FFFFFFu);
}

} // namespace

bool MetaCanvas::Create(int width, int height) {
    m_dib.reset(CreateDibImage(width, height, 32, 0));
    if (!m_dib)
        return false;
    m_width = width;
    m_height = height;
    return true;
}

BoxD MetaCanvas::MarginBox(double extra) const {
    const double m = kClipMargin + extra;
    return {-m, -m, m_width + m, m_height + m};
}

void MetaCanvas::Fill(std::vector<PointList> polygons, COLORREF color, bool evenOdd) {
    if (!m_dib)
        return;
    polygons.erase(std::remove_if(polygons.begin(), polygons.end(),
                                  [](const PointList& p) { return p.size() < 3 || !IsFinite(p); }),
                   polygons.end());
    if (evenOdd)
        OrientForEvenOdd(polygons);
    QelVecLib::CQelPathStorage path;
    const BoxD box = MarginBox(0);
    for (const PointList& polygon : polygons) {
        const PointList clipped = ClipPolygon(polygon, box);
        if (clipped.size() >= 3)
            AddFigure(path, clipped, true);
    }
    if (path.total_vertices() == 0)
        return;
    const RECT clip{0, 0, m_width, m_height};
    QelVecLib::CQelRenderVectorObj renderer;
    renderer.AddShapePath(path, QelVecLib::CQelTransMatrix(), &clip);
    renderer.FillSolidColor(m_dib.get(), OpaquePaint(color), 0);
}

void MetaCanvas::Stroke(const std::vector<Figure>& figures, double width, COLORREF color) {
    if (!m_dib || !std::isfinite(width))
        return;
    width = std::clamp(width, 1.0, 2.0 * std::max(m_width, m_height) + 2 * kClipMargin);
    QelVecLib::CQelPathStorage path;
    const BoxD box = MarginBox(width);
    for (const Figure& figure : figures) {
        if (figure.points.empty() || !IsFinite(figure.points))
            continue;
        PointList points = figure.points;
        if (points.size() == 1)
            points.push_back(points[0]); // a dot still gets its round caps
        const bool inside = std::all_of(points.begin(), points.end(), [&](PointD p) {
            return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
        });
        if (inside) {
            AddFigure(path, points, figure.closed && points.size() > 2);
            continue;
        }
        for (const PointList& piece : ClipPolyline(points, figure.closed, box))
            AddFigure(path, piece, false);
    }
    if (path.total_vertices() == 0)
        return;
    const RECT clip{0, 0, m_width, m_height};
    QelVecLib::CQelRenderVectorObj renderer;
    renderer.AddShapeStrokenPath(path, QelVecLib::CQelTransMatrix(), width, &clip);
    renderer.FillSolidColor(m_dib.get(), OpaquePaint(color), 0);
}

void MetaCanvas::DrawImage(const BITMAPINFOHEADER* image, const BoxD& srcRect,
                           const agg::trans_affine& srcToPicture) {
    if (!m_dib || !image || !srcToPicture.is_valid())
        return;
    PointList quad = {{srcRect.left, srcRect.top},
                      {srcRect.right, srcRect.top},
                      {srcRect.right, srcRect.bottom},
                      {srcRect.left, srcRect.bottom}};
    for (PointD& p : quad)
        srcToPicture.transform(&p.x, &p.y);
    if (!IsFinite(quad))
        return;
    quad = ClipPolygon(quad, MarginBox(0));
    if (quad.size() < 3)
        return;
    QelVecLib::CQelPathStorage path;
    AddFigure(path, quad, true);
    QelVecLib::CQelTransMatrix inverse(srcToPicture);
    inverse.Invert();
    const RECT clip{0, 0, m_width, m_height};
    QelVecLib::CQelRenderVectorObj renderer;
    renderer.AddShapePath(path, QelVecLib::CQelTransMatrix(), &clip);
    renderer.FillImage(m_dib.get(), image, inverse, 0);
}

bool MetaCanvas::TakeResult(RasterImage& out) {
    if (!m_dib || !out.Allocate(m_width, m_height))
        return false;
    for (int y = 0; y < m_height; ++y)
        std::memcpy(out.Row(y), GetDibRow(m_dib.get(), y), out.RowBytes());
    out.hasAlpha = true;
    m_dib.reset();
    return true;
}

} // namespace QelFormats
