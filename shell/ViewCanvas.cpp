/*
 * Draws marks and lines through a QPainter after testing or cutting them against a clip rectangle.
 * Filled rectangles are cut, ellipses and icons are drawn whole or skipped, and lines are cut by
 * ClipSegment. CPainterLineCanvas collects connected segments until Flush draws them, so its last
 * line appears only on a flush or on destruction. CFeedbackCanvas adds an inverting pen and
 * therefore has to flush before it restores the painter.
 */
#include "shell/ViewCanvas.h"

#include "qel/vector/SegmentClip.h"
#include "widgets/FrameDrawing.h"
#include "widgets/ResourceImages.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Works on the caller's coordinates in place. QRect's right and bottom are its last pixels, so a
// clip 10 wide from 0 cuts at x = 9.
bool ClipSegment(double& x0, double& y0, double& x1, double& y1, const QRect& rect) {
    // Against the rectangle's pixel edges.
    return ClipSegmentToBox(x0, y0, x1, y1, rect.left(), rect.top(), rect.right(), rect.bottom());
}

QRect ClipRect(const RECT& rect, const QRect& clip) {
    const int64_t left = std::max<int64_t>(rect.left, clip.left());
    const int64_t top = std::max<int64_t>(rect.top, clip.top());
    // The clip's last pixel becomes an exclusive edge, in 64 bits so that adding 1 cannot
    // overflow. A rectangle from 5 to 20 against a clip of pixels 0 to 9 ends at 10 and is 5 wide.
    const int64_t right = std::min<int64_t>(rect.right, int64_t(clip.right()) + 1);
    const int64_t bottom = std::min<int64_t>(rect.bottom, int64_t(clip.bottom()) + 1);
    if (right <= left || bottom <= top)
        return {};
    return QRect(int(left), int(top), int(right - left), int(bottom - top));
}

void CPainterMarkCanvas::FillRect(const RECT& rect, COLORREF colour) {
    const QRect r = ClipRect(rect, m_Clip);
    if (!r.isEmpty())
        m_Painter.fillRect(r, ColorFromColorRef(colour));
}

void CPainterMarkCanvas::FillEllipse(const RECT& rect, COLORREF colour) {
    // Marks are a few pixels across: one far outside is simply not drawn.
    if (ClipRect(rect, m_Clip).isEmpty())
        return;
    m_Painter.save();
    m_Painter.setPen(Qt::NoPen);
    m_Painter.setBrush(ColorFromColorRef(colour));
    m_Painter.setRenderHint(QPainter::Antialiasing);
    // The full rectangle is passed, since an ellipse fitted to the cut one would have another
    // shape. The sizes are subtracted as doubles and so cannot overflow 32 bits.
    m_Painter.drawEllipse(QRectF(rect.left, rect.top, double(rect.right) - rect.left,
                                 double(rect.bottom) - rect.top));
    m_Painter.restore();
}

void CPainterMarkCanvas::DrawDottedLine(POINT from, POINT to, COLORREF colour) {
    double x0 = from.x, y0 = from.y, x1 = to.x, y1 = to.y;
    if (!ClipSegment(x0, y0, x1, y1, m_Clip))
        return;
    m_Painter.save();
    m_Painter.setPen(QPen(ColorFromColorRef(colour), 1, Qt::DotLine));
    m_Painter.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    m_Painter.restore();
}

void CPainterMarkCanvas::DrawIcon(int iconId, const RECT& rect) {
    if (ClipRect(rect, m_Clip).isEmpty())
        return;
    const QRect target(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    m_Painter.drawPixmap(target, ResourceIcon(iconId, target.size()));
}

void CPainterLineCanvas::MoveTo(int x, int y) {
    Flush();
    m_Current = POINT{x, y};
}

void CPainterLineCanvas::LineTo(int x, int y) {
    double x0 = m_Current.x, y0 = m_Current.y, x1 = x, y1 = y;
    // The uncut end is kept as the start of the next segment; starting from the cut point would
    // change that segment's slope.
    m_Current = POINT{x, y};
    if (!ClipSegment(x0, y0, x1, y1, m_Clip)) {
        Flush();
        return;
    }
    // A line that does not start where the last one ended (cut at its start) begins a new
    // polyline.
    if (m_Polyline.isEmpty() || m_Polyline.back() != QPointF(x0, y0)) {
        Flush();
        m_Polyline.append(QPointF(x0, y0));
    }
    m_Polyline.append(QPointF(x1, y1));
    // A line cut at its end closes the polyline. With a clip of pixels 0 to 9, a line from (0,5)
    // to (20,5) is stored up to (9,5) and drawn now, and whatever re-enters the clip starts
    // afresh.
    if (x1 != x || y1 != y)
        Flush();
}

void CPainterLineCanvas::Flush() {
    if (m_Polyline.size() >= 2)
        m_Painter.drawPolyline(m_Polyline.constData(), int(m_Polyline.size()));
    m_Polyline.clear();
}

namespace {

// Saves the painter's state and sets the inverting one-pixel pen; returns the clip to cut to.
QRect BeginFeedback(QPainter& painter) {
    painter.save();
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // This mode inverts the destination whatever the pen's colour, so a pixel drawn twice returns
    // to what it was.
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    // The painter needs a clip set beforehand: without one Qt returns an empty rectangle here.
    return painter.clipBoundingRect().toAlignedRect();
}

} // namespace

// BeginFeedback runs while the base's arguments are evaluated, so the state is saved before the
// canvas exists.
CFeedbackCanvas::CFeedbackCanvas(QPainter& painter)
    : CPainterLineCanvas(painter, BeginFeedback(painter)), m_Saved(painter) {}

CFeedbackCanvas::~CFeedbackCanvas() {
    // The base destructor flushes again after the restore, but finds the polyline already emptied.
    Flush(); // with the feedback pen, before the state returns
    m_Saved.restore();
}
