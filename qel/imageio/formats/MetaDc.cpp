/*
 * Turns drawing calls in logical coordinates into figures in picture pixels and paints them
 * through the canvas. Shapes are mapped with the matrix from LogicalToPicture, then painted at
 * once with the selected pen and brush or, while a path bracket is open, collected in the path
 * until PaintPath uses it up. The path holds picture pixels, so a later mapping change does not
 * move figures already recorded. SaveDc and RestoreDc copy mapping, pen, brush, fill rule and
 * position together; the path and the object table stay outside that state.
 */
#include "qel/imageio/formats/MetaDc.h"

#include <algorithm>
#include <cmath>

namespace QelFormats {

namespace {

// At this depth SaveDc stops storing, so a long run of saves cannot grow memory without end.
constexpr size_t kMaxSavedStates = 4096;
// Bound on the points a path bracket may collect.
constexpr size_t kMaxPathPoints = size_t(1) << 22;
constexpr int kMaxBezierSegments = 256;

// Length of the longer image of the two unit vectors. Curves take their segment count from it, so
// they stay smooth along the more stretched axis.
double AxisScale(const agg::trans_affine& m) {
    return std::max(std::hypot(m.sx, m.shy), std::hypot(m.shx, m.sy));
}

} // namespace

// Each *= appends a step that runs after the earlier ones, so the order matters: world, window
// origin, scale, viewport origin, device. With winOrgX 100, winExtX 200, vpExtX 400 and vpOrgX 10
// in anisotropic mode, page x 150 becomes (150 - 100) * 2 + 10 = 110 before deviceToPicture.
agg::trans_affine MetaMapping::LogicalToPicture() const {
    double sx = 1, sy = 1;
    auto metric = [&](double mmPerUnit) {
        sx = mmPerUnit * pixelsPerMmX;
        sy = -mmPerUnit * pixelsPerMmY; // y grows upwards
    };
    // Fixed modes give one unit as millimetres: 0.254 is a hundredth of an inch and 25.4 / 1440 a
    // twip. At 96 pixels per inch a twip is 1/15 pixel.
    switch (mapMode) {
    case kMapLoMetric:
        metric(0.1);
        break;
    case kMapHiMetric:
        metric(0.01);
        break;
    case kMapLoEnglish:
        metric(0.254);
        break;
    case kMapHiEnglish:
        metric(0.0254);
        break;
    case kMapTwips:
        metric(25.4 / 1440);
        break;
    case kMapIsotropic:
    case kMapAnisotropic:
        // The window extent is a divisor, which is why SetExtent refuses zero. A negative extent
        // mirrors its axis.
        sx = vpExtX / winExtX;
        sy = vpExtY / winExtY;
        // The smaller scale serves both axes while each keeps its sign: 2 and -0.5 become 0.5 and
        // -0.5.
        if (mapMode == kMapIsotropic) {
            const double s = std::min(std::fabs(sx), std::fabs(sy));
            sx = std::copysign(s, sx);
            sy = std::copysign(s, sy);
        }
        break;
    // Text mode and unknown modes keep one unit per pixel.
    default:
        break;
    }
    agg::trans_affine m = world;
    m *= agg::trans_affine_translation(-winOrgX, -winOrgY);
    m *= agg::trans_affine_scaling(sx, sy);
    m *= agg::trans_affine_translation(vpOrgX, vpOrgY);
    m *= deviceToPicture;
    return m;
}

void MetaMapping::SetExtent(bool window, double x, double y) {
    if (x == 0 || y == 0 || (mapMode != kMapIsotropic && mapMode != kMapAnisotropic))
        return;
    (window ? winExtX : vpExtX) = x;
    (window ? winExtY : vpExtY) = y;
}

void MetaMapping::ScaleExtent(bool window, double xNum, double xDen, double yNum, double yDen) {
    // A zero denominator would divide by zero here, and a zero numerator would leave a zero extent
    // for LogicalToPicture to divide by.
    if (xNum == 0 || xDen == 0 || yNum == 0 || yDen == 0)
        return;
    double& ex = window ? winExtX : vpExtX;
    double& ey = window ? winExtY : vpExtY;
    ex = ex * xNum / xDen;
    ey = ey * yNum / yDen;
}

void MetaDc::SaveDc() {
    if (m_saved.size() < kMaxSavedStates)
        m_saved.push_back(m_state);
}

// With three states saved, -1 picks index 2 and 1 picks index 0. The chosen state and those saved
// after it leave the stack.
void MetaDc::RestoreDc(int n) {
    size_t target;
    if (n < 0) {
        // Widened before negating, since the lowest int has no positive counterpart in 32 bits.
        const size_t back = static_cast<size_t>(-int64_t(n));
        if (back > m_saved.size())
            return;
        target = m_saved.size() - back;
    } else {
        if (n == 0 || size_t(n) > m_saved.size())
            return;
        target = size_t(n) - 1;
    }
    // Copied before the resize, which destroys the saved entry.
    m_state = m_saved[target];
    m_saved.resize(target);
}

bool MetaDc::PutObject(size_t index, const MetaObject& object) {
    if (index >= m_objects.size())
        return false;
    m_objects[index] = object;
    return true;
}

// Later records name objects by slot number, so the lowest free slot must be taken. A kOther
// object fills a slot too, although SelectObject ignores it, and so keeps the numbering right.
bool MetaDc::AddObject(const MetaObject& object) {
    for (MetaObject& slot : m_objects)
        if (slot.kind == MetaObject::kEmpty) {
            slot = object;
            return true;
        }
    return false;
}

void MetaDc::SelectObject(size_t index) {
    if (index >= m_objects.size())
        return;
    // The pen or brush is copied into the state, so deleting or replacing the table entry leaves
    // the selected one in use.
    const MetaObject& o = m_objects[index];
    if (o.kind == MetaObject::kPen)
        m_state.pen = o.pen;
    else if (o.kind == MetaObject::kBrush)
        m_state.brush = o.brush;
}

void MetaDc::DeleteObject(size_t index) {
    if (index < m_objects.size())
        m_objects[index] = {};
}

PointD MetaDc::ToPicture(PointD p, const agg::trans_affine& m) const {
    m.transform(&p.x, &p.y);
    return p;
}

PointList MetaDc::ToPicture(const PointList& points, const agg::trans_affine& m) const {
    PointList out;
    out.reserve(points.size());
    for (PointD p : points)
        out.push_back(ToPicture(p, m));
    return out;
}

// Mean of the two axis scales, because a stroke has a single width: scales 2 and 4 widen a pen by
// 3.
double MetaDc::PictureScale(const agg::trans_affine& m) const {
    return (std::hypot(m.sx, m.shy) + std::hypot(m.shx, m.sy)) / 2;
}

double MetaDc::PenWidth(const agg::trans_affine& m) const {
    const MetaPen& pen = m_state.pen;
    if (pen.cosmetic || pen.width <= 0)
        return 1;
    return pen.width * PictureScale(m);
}

// The fill goes first so that the outline lies on top of it. All figures go into one Fill call,
// which lets the fill rule cut holes where they overlap.
void MetaDc::PaintClosed(std::vector<PointList> figures) {
    if (m_state.pen.visible) {
        std::vector<Figure> outline;
        // Copied, because the figures themselves are moved into Fill below.
        for (const PointList& f : figures)
            outline.push_back({f, true});
        if (m_state.brush.visible)
            m_canvas.Fill(std::move(figures), m_state.brush.color, m_state.alternateFill);
        m_canvas.Stroke(outline, PenWidth(m_state.map.LogicalToPicture()), m_state.pen.color);
    } else if (m_state.brush.visible) {
        m_canvas.Fill(std::move(figures), m_state.brush.color, m_state.alternateFill);
    }
}

// All or nothing: a refused figure adds nothing to the count, so a smaller one may still fit
// later.
bool MetaDc::PathHasRoom(size_t points) {
    if (m_pathPoints + points > kMaxPathPoints)
        return false;
    m_pathPoints += points;
    return true;
}

void MetaDc::Emit(PointList figure, bool closed) {
    if (figure.empty())
        return;
    if (m_recording) {
        if (PathHasRoom(figure.size()))
            m_path.push_back({std::move(figure), closed});
        // A complete figure ends the open one, so the next LineTo starts afresh instead of
        // extending this shape.
        m_figureOpen = false;
        return;
    }
    // Only closed figures are filled; an open one needs a visible pen to leave a mark.
    if (closed) {
        PaintClosed({std::move(figure)});
    } else if (m_state.pen.visible) {
        m_canvas.Stroke({{std::move(figure), false}}, PenWidth(m_state.map.LogicalToPicture()),
                        m_state.pen.color);
    }
}

// Opens a figure at the current position when none is open, so callers must update the position
// only afterwards. The reference holds until m_path next grows.
Figure& MetaDc::CurrentPathFigure() {
    if (!m_figureOpen || m_path.empty()) {
        ++m_pathPoints;
        m_path.push_back({{ToPicture(m_state.position, m_state.map.LogicalToPicture())}, false});
        m_figureOpen = true;
    }
    return m_path.back();
}

void MetaDc::Polygons(const std::vector<PointList>& polygons) {
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    // In a path each polygon becomes its own closed figure, and PaintPath later fills them
    // together, as the direct call below does.
    if (m_recording) {
        for (const PointList& p : polygons)
            Emit(ToPicture(p, m), true);
        return;
    }
    std::vector<PointList> figures;
    for (const PointList& p : polygons)
        figures.push_back(ToPicture(p, m));
    PaintClosed(std::move(figures));
}

void MetaDc::Polylines(const std::vector<PointList>& lines) {
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    if (m_recording) {
        for (const PointList& p : lines)
            Emit(ToPicture(p, m), false);
        return;
    }
    if (!m_state.pen.visible)
        return;
    std::vector<Figure> figures;
    for (const PointList& p : lines)
        figures.push_back({ToPicture(p, m), false});
    m_canvas.Stroke(figures, PenWidth(m), m_state.pen.color);
}

void MetaDc::PolylineTo(const PointList& points) {
    if (points.empty())
        return;
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    if (m_recording) {
        Figure& f = CurrentPathFigure();
        if (PathHasRoom(points.size()))
            for (PointD p : points)
                f.points.push_back(ToPicture(p, m));
    } else if (m_state.pen.visible) {
        PointList line{ToPicture(m_state.position, m)};
        for (PointD p : points)
            line.push_back(ToPicture(p, m));
        m_canvas.Stroke({{std::move(line), false}}, PenWidth(m), m_state.pen.color);
    }
    // The position moves even when the pen is invisible or the path is full, so later relative
    // drawing starts in the right place.
    m_state.position = points.back();
}

namespace {

// Flattens Bezier segments that follow start, three points each, in picture pixels.
void FlattenBeziers(PointList& out, PointD start, const PointList& controls) {
    PointD p0 = start;
    // Stops before an incomplete last segment.
    for (size_t i = 0; i + 2 < controls.size(); i += 3) {
        const PointD c1 = controls[i], c2 = controls[i + 1], p3 = controls[i + 2];
        const double net = std::hypot(c1.x - p0.x, c1.y - p0.y) +
                           std::hypot(c2.x - c1.x, c2.y - c1.y) +
                           std::hypot(p3.x - c2.x, p3.y - c2.y);
        // One line per 4 pixels of control polygon, which is never shorter than the curve: 100
        // pixels give 25 lines. A net that is not finite is caught first, as casting it to int
        // would be undefined.
        const int n =
            std::isfinite(net)
                ? static_cast<int>(std::clamp(std::ceil(net / 4), 2.0, double(kMaxBezierSegments)))
                : 2;
        AppendBezier(out, p0, c1, c2, p3, n);
        p0 = p3;
    }
}

} // namespace

void MetaDc::PolyBezier(const PointList& points) {
    if (points.empty())
        return;
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    const PointList pic = ToPicture(points, m);
    PointList line{pic[0]};
    FlattenBeziers(line, pic[0], PointList(pic.begin() + 1, pic.end()));
    Emit(std::move(line), false);
}

void MetaDc::PolyBezierTo(const PointList& points) {
    if (points.size() < 3)
        return;
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    const PointD start = ToPicture(m_state.position, m);
    PointList flat;
    FlattenBeziers(flat, start, ToPicture(points, m));
    if (m_recording) {
        Figure& f = CurrentPathFigure();
        if (PathHasRoom(flat.size()))
            f.points.insert(f.points.end(), flat.begin(), flat.end());
    } else if (m_state.pen.visible) {
        // Only direct painting adds the start point; in a path, CurrentPathFigure has already
        // supplied it.
        flat.insert(flat.begin(), start);
        m_canvas.Stroke({{std::move(flat), false}}, PenWidth(m), m_state.pen.color);
    }
    // End of the last whole segment: with 7 points, 7 / 3 * 3 - 1 = 5, and the seventh point is
    // ignored.
    m_state.position = points[points.size() / 3 * 3 - 1];
}

void MetaDc::MoveTo(PointD p) {
    m_state.position = p;
    // The new figure is opened only once something is drawn, so repeated moves leave no empty
    // figures.
    m_figureOpen = false;
}

void MetaDc::LineTo(PointD p) {
    PolylineTo({p});
}

void MetaDc::Rectangle(const BoxD& b) {
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    // All four corners are mapped, so a rotated or skewed world transform gives a true
    // parallelogram.
    Emit(ToPicture({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}}, m),
         true);
}

void MetaDc::Ellipse(const BoxD& b) {
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    // The logical radius times the axis scale is the radius in pixels, which sets the segment
    // count. The points are built in logical space and mapped afterwards, so the ellipse can turn
    // with the transform.
    const double r = std::max(std::fabs(b.right - b.left), std::fabs(b.bottom - b.top)) / 2;
    PointList points;
    AppendEllipse(points, b, ArcSegments(r * AxisScale(m)));
    Emit(ToPicture(points, m), true);
}

void MetaDc::RoundRect(const BoxD& b, double cornerWidth, double cornerHeight) {
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    const double r = std::max(std::fabs(cornerWidth), std::fabs(cornerHeight)) / 2;
    PointList points;
    AppendRoundRect(points, b, cornerWidth, cornerHeight, ArcSegments(r * AxisScale(m)) / 4);
    Emit(ToPicture(points, m), true);
}

// Paints directly even while a path is being recorded.
void MetaDc::PatternFill(const BoxD& b) {
    if (!m_state.brush.visible)
        return;
    const agg::trans_affine m = m_state.map.LogicalToPicture();
    m_canvas.Fill(
        {ToPicture({{b.left, b.top}, {b.right, b.top}, {b.right, b.bottom}, {b.left, b.bottom}},
                   m)},
        m_state.brush.color, false);
}

void MetaDc::DrawImage(const BITMAPINFOHEADER* image, const BoxD& src, const BoxD& dest) {
    const double sw = src.right - src.left, sh = src.bottom - src.top;
    // A missing image is accepted only while measuring; an empty source would divide by zero
    // below.
    if ((!image && !m_canvas.Measuring()) || sw == 0 || sh == 0)
        return;
    const double kx = (dest.right - dest.left) / sw, ky = (dest.bottom - dest.top) / sh;
    // Source 10..30 onto 100..140 gives kx 2 and offset 100 - 10 * 2 = 80, so pixel 10 lands on
    // 100 and 30 on 140. A reversed box mirrors the image.
    agg::trans_affine m(kx, 0, 0, ky, dest.left - src.left * kx, dest.top - src.top * ky);
    m *= m_state.map.LogicalToPicture();
    m_canvas.DrawImage(image, src, m);
}

void MetaDc::BeginPath() {
    m_path.clear();
    m_pathPoints = 0;
    m_recording = true;
    m_figureOpen = false;
}

void MetaDc::AbortPath() {
    m_path.clear();
    m_pathPoints = 0;
    m_recording = false;
    m_figureOpen = false;
}

void MetaDc::CloseFigure() {
    if (m_recording && m_figureOpen && !m_path.empty()) {
        m_path.back().closed = true;
        m_figureOpen = false;
    }
}

void MetaDc::PaintPath(bool fill, bool stroke) {
    std::vector<Figure> path;
    // Takes the path out, so it can be painted once only and the recording state is reset before
    // drawing.
    path.swap(m_path);
    m_pathPoints = 0;
    m_recording = false;
    m_figureOpen = false;
    if (fill && m_state.brush.visible) {
        std::vector<PointList> areas;
        // Points are copied because the stroke below still needs the path.
        for (const Figure& f : path)
            areas.push_back(f.points);
        m_canvas.Fill(std::move(areas), m_state.brush.color, m_state.alternateFill);
    }
    if (stroke && m_state.pen.visible)
        m_canvas.Stroke(path, PenWidth(m_state.map.LogicalToPicture()), m_state.pen.color);
}

} // namespace QelFormats
