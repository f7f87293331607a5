/*
 * Draws a gradient bar with colour stops below and transparency stops above, and edits them by
 * mouse and from the dialog's fields. A click sets m_nSelColor, m_nSelTransp and m_nSelMidpoint,
 * which then decide what a drag or a field value changes. A selection by mouse sets one of the two
 * stop indexes and clears the other; the midpoint is 0 for the one before the selected stop and 1
 * for the one after. After a change the preview is rendered again and the widget repainted, and
 * the Show methods bring the dialog's fields in line with the selection.
 */
#include "properties/GradientEditorWnd.h"

#include "properties/GradientEditorDlg.h"
#include "properties/GradientPreview.h"
#include "properties/GradientStopMarkers.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/QelSliderEdit.h"
#include "qel/controls/XColorButton.h"
#include "widgets/FrameDrawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// The hit boxes of markers and midpoints, right and bottom edges outside (as the strips).
bool InBox(QPoint p, int left, int top, int right, int bottom) {
    return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
}

// Squared distance from the point to the centre of the box.
double CentreDistance(QPoint p, int left, int top, int right, int bottom) {
    const double dx = p.x() - (left + right) / 2.0;
    const double dy = p.y() - (top + bottom) / 2.0;
    return dx * dx + dy * dy;
}

// COLORREF keeps red in the low byte and a stop keeps it in bits 16 to 23: pure red goes from
// 0x0000FF to 0xFF0000.
DWORD StopRgb(COLORREF c) {
    return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c);
}

COLORREF StopColorRef(DWORD rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A typed location p puts the stop at p x length / 100, cut: that position shows p again.
// Any other position is cut to a whole percent.
int Percent(LONG position) {
    // With a length of 250, say, 33 is stored as 82. Cutting would show 32, but rounding gives 33,
    // and 33 leads back to 82, so 33 is shown. Position 84 rounds to 34, which leads to 85, so it
    // is cut to 33.
    const LONG nearest = (position * 100 + kQelGradientLength / 2) / kQelGradientLength;
    if (nearest * kQelGradientLength / 100 == position)
        return int(nearest);
    return int(position * 100 / kQelGradientLength);
}

} // namespace

CGradientEditorWnd::CGradientEditorWnd(QWidget* parent, int id) : QWidget(parent), m_nID(id) {
    setMinimumSize(kMinWidth, kMinHeight);
    // Qt does not clear the background with this attribute, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect CGradientEditorWnd::BarRect() const {
    // The side margins leave room for hit boxes that reach 6 pixels past a stop at either end, the
    // top and bottom ones for the marker strips. A widget of 480 by 100 gets a bar of 464 by 54.
    return rect().adjusted(8, 23, -8, -23);
}

bool CGradientEditorWnd::HasBar() const {
    const QRect bar = BarRect();
    return bar.width() > 0 && bar.height() > 0;
}

int CGradientEditorWnd::StopX(LONG position) const {
    const QRect bar = BarRect();
    // Position 0 falls on the bar's left edge and the full length one pixel past its last column.
    // The 64-bit product keeps width times position from overflowing.
    return bar.left() + int(int64_t(bar.width()) * position / kQelGradientLength);
}

LONG CGradientEditorWnd::PositionAt(int x) const {
    const QRect bar = BarRect();
    if (bar.width() <= 0)
        return 0;
    // Not held to the bar: an x outside it gives a negative position or one beyond the full
    // length, so callers check or clamp x first.
    return LONG(int64_t(kQelGradientLength) * (x - bar.left()) / bar.width());
}

int CGradientEditorWnd::ColorMidpointX(int b) const {
    // The midpoint of a span is stored in its right stop, so b must be at least 1. Between stops
    // at x 100 and 300, a midpoint of 25 lies at 150.
    const int xa = StopX(m_Gradient.GetColorStop(b - 1).nPosition);
    const int xb = StopX(m_Gradient.GetColorStop(b).nPosition);
    return xa + (xb - xa) * m_Gradient.GetColorStop(b).nMidpoint / 100;
}

int CGradientEditorWnd::TranspMidpointX(int b) const {
    const int xa = StopX(m_Gradient.GetTransparencyStop(b - 1).nPosition);
    const int xb = StopX(m_Gradient.GetTransparencyStop(b).nPosition);
    return xa + (xb - xa) * m_Gradient.GetTransparencyStop(b).nMidpoint / 100;
}

BOOL CGradientEditorWnd::BuildPreview() {
    m_Preview = QImage();
    if (!HasBar())
        return FALSE;
    const QRect bar = BarRect();
    const DibPtr dib = RenderGradientDib(m_Gradient, bar.width(), bar.height());
    m_Preview = ComposeOnCheckerboard(dib.get(), bar.size());
    return dib ? TRUE : FALSE;
}

void CGradientEditorWnd::Changed() {
    BuildPreview();
    update();
}

CGradientEditorDlg* CGradientEditorWnd::Dialog() const {
    // Null under another kind of parent; the Show methods then return FALSE while the gradient
    // itself can still be edited.
    return dynamic_cast<CGradientEditorDlg*>(parentWidget());
}

BOOL CGradientEditorWnd::SetStopColor(COLORREF color) {
    if (m_nSelColor < 0)
        return FALSE;
    m_Gradient.GetColorStop(m_nSelColor).crColor = StopRgb(color);
    Changed();
    return TRUE;
}

BOOL CGradientEditorWnd::SetColorLocation(int value) {
    if (m_nSelColor < 0)
        return FALSE;
    // The one field serves three values. Midpoint 0 belongs to the selected stop itself and
    // midpoint 1 to the next stop, which exists because HitMidpoint picks 1 just when there is
    // one.
    if (m_nSelMidpoint == 0)
        m_Gradient.GetColorStop(m_nSelColor).nMidpoint = std::clamp(value, 1, 99);
    else if (m_nSelMidpoint == 1)
        m_Gradient.GetColorStop(m_nSelColor + 1).nMidpoint = std::clamp(value, 1, 99);
    else {
        // Moved, not written: the list stays sorted; a position another stop holds is refused
        // and the field shows where the stop still is.
        const LONG position = LONG(std::clamp(value, 0, 100)) * kQelGradientLength / 100;
        const int index = m_Gradient.MoveColorStop(m_nSelColor, position);
        // Moving past a neighbour changes the stop's index, and the selection has to follow it.
        if (index >= 0)
            m_nSelColor = index;
        ShowColorStop();
    }
    Changed();
    return TRUE;
}

BOOL CGradientEditorWnd::SetOpacity(int value) {
    if (m_nSelTransp < 0)
        return FALSE;
    m_Gradient.GetTransparencyStop(m_nSelTransp).nOpacity = WORD(std::clamp(value, 0, 100));
    Changed();
    return TRUE;
}

BOOL CGradientEditorWnd::SetTranspLocation(int value) {
    if (m_nSelTransp < 0)
        return FALSE;
    if (m_nSelMidpoint == 0)
        m_Gradient.GetTransparencyStop(m_nSelTransp).nMidpoint = std::clamp(value, 1, 99);
    else if (m_nSelMidpoint == 1)
        m_Gradient.GetTransparencyStop(m_nSelTransp + 1).nMidpoint = std::clamp(value, 1, 99);
    else {
        const LONG position = LONG(std::clamp(value, 0, 100)) * kQelGradientLength / 100;
        const int index = m_Gradient.MoveTransparencyStop(m_nSelTransp, position);
        if (index >= 0)
            m_nSelTransp = index;
        ShowTranspStop();
    }
    Changed();
    return TRUE;
}

BOOL CGradientEditorWnd::DeleteColorStop() {
    // Two stops must remain, so deletion needs three or more; ShowColorStop disables the button by
    // the same count.
    if (m_nSelColor < 0 || m_Gradient.GetColorStopCount() < 3)
        return FALSE;
    m_Gradient.RemoveColorStop(m_nSelColor);
    m_nSelColor = -1;
    m_nSelMidpoint = -1;
    ShowSelection();
    Changed();
    return TRUE;
}

BOOL CGradientEditorWnd::DeleteTranspStop() {
    if (m_nSelTransp < 0 || m_Gradient.GetTransparencyStopCount() < 3)
        return FALSE;
    m_Gradient.RemoveTransparencyStop(m_nSelTransp);
    m_nSelTransp = -1;
    m_nSelMidpoint = -1;
    ShowSelection();
    Changed();
    return TRUE;
}

BOOL CGradientEditorWnd::ShowColorStop() {
    CGradientEditorDlg* dlg = Dialog();
    if (!dlg)
        return FALSE;
    const bool selected = m_nSelColor >= 0;
    dlg->m_pColor->setEnabled(selected);
    dlg->m_pColorLocation->setEnabled(selected);
    dlg->m_pDeleteColor->setEnabled(selected && m_Gradient.GetColorStopCount() > 2);
    // With nothing selected the fields keep their last values while disabled, and AddColorStop
    // reads the colour from there.
    if (selected) {
        const QelGradientColorStop& stop = m_Gradient.GetColorStop(m_nSelColor);
        dlg->m_pColor->SetColor(StopColorRef(stop.crColor));
        // ShowColorMidpoint may have narrowed the range to 1 to 99, so it is widened before the
        // position is set.
        dlg->m_pColorLocation->SetRange(0, 100);
        dlg->m_pColorLocation->SetPos(Percent(stop.nPosition));
    }
    return TRUE;
}

BOOL CGradientEditorWnd::ShowTranspStop() {
    CGradientEditorDlg* dlg = Dialog();
    if (!dlg)
        return FALSE;
    const bool selected = m_nSelTransp >= 0;
    dlg->m_pOpacity->setEnabled(selected);
    dlg->m_pTranspLocation->setEnabled(selected);
    dlg->m_pDeleteTransp->setEnabled(selected && m_Gradient.GetTransparencyStopCount() > 2);
    if (selected) {
        const QelGradientTransparencyStop& stop = m_Gradient.GetTransparencyStop(m_nSelTransp);
        dlg->m_pOpacity->SetPos(stop.nOpacity);
        dlg->m_pTranspLocation->SetRange(0, 100);
        dlg->m_pTranspLocation->SetPos(Percent(stop.nPosition));
    }
    return TRUE;
}

BOOL CGradientEditorWnd::ShowColorMidpoint() {
    CGradientEditorDlg* dlg = Dialog();
    if (!dlg || m_nSelColor < 0 || m_nSelMidpoint < 0)
        return FALSE;
    // A midpoint has a location but no colour, and cannot be deleted.
    dlg->m_pColor->setEnabled(false);
    dlg->m_pDeleteColor->setEnabled(false);
    dlg->m_pColorLocation->setEnabled(true);
    dlg->m_pColorLocation->SetRange(1, 99);
    dlg->m_pColorLocation->SetPos(m_Gradient.GetColorStop(m_nSelColor + m_nSelMidpoint).nMidpoint);
    return TRUE;
}

BOOL CGradientEditorWnd::ShowTranspMidpoint() {
    CGradientEditorDlg* dlg = Dialog();
    if (!dlg || m_nSelTransp < 0 || m_nSelMidpoint < 0)
        return FALSE;
    dlg->m_pOpacity->setEnabled(false);
    dlg->m_pDeleteTransp->setEnabled(false);
    dlg->m_pTranspLocation->setEnabled(true);
    dlg->m_pTranspLocation->SetRange(1, 99);
    dlg->m_pTranspLocation->SetPos(
        m_Gradient.GetTransparencyStop(m_nSelTransp + m_nSelMidpoint).nMidpoint);
    return TRUE;
}

BOOL CGradientEditorWnd::ShowSelection() {
    return ShowColorStop() && ShowTranspStop();
}

int CGradientEditorWnd::HitColorStop(QPoint p) const {
    const int bottom = BarRect().bottom() + 1;
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < m_Gradient.GetColorStopCount(); ++i) {
        const int x = StopX(m_Gradient.GetColorStop(i).nPosition);
        if (!InBox(p, x - 6, bottom + 2, x + 6, bottom + 19))
            continue;
        // Boxes of close stops overlap, so the nearest centre wins, and the lower index on a tie.
        // With stops at x 100 and 108, a click at 105 is in both boxes and takes the second, 3
        // pixels away against 5.
        const double d = CentreDistance(p, x - 6, bottom + 2, x + 6, bottom + 19);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int CGradientEditorWnd::HitTranspStop(QPoint p) const {
    const int top = BarRect().top();
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < m_Gradient.GetTransparencyStopCount(); ++i) {
        const int x = StopX(m_Gradient.GetTransparencyStop(i).nPosition);
        if (!InBox(p, x - 6, top - 19, x + 6, top - 2))
            continue;
        const double d = CentreDistance(p, x - 6, top - 19, x + 6, top - 2);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int CGradientEditorWnd::HitMidpoint(QPoint p, bool color) const {
    const int s = color ? m_nSelColor : m_nSelTransp;
    const int count =
        color ? m_Gradient.GetColorStopCount() : m_Gradient.GetTransparencyStopCount();
    const int top = color ? BarRect().bottom() + 1 + 2 : BarRect().top() - 15;
    const int bottom = color ? top + 13 : BarRect().top() - 2;
    auto box = [&](int b, double& distance) {
        const int mx = color ? ColorMidpointX(b) : TranspMidpointX(b);
        distance = CentreDistance(p, mx - 6, top, mx + 7, bottom);
        return InBox(p, mx - 6, top, mx + 7, bottom);
    };
    double before = 0, after = 0;
    // The first stop has no midpoint before it and the last none after it; the index tests come
    // first so that box does not read outside the list.
    const bool hitBefore = s > 0 && box(s, before);
    const bool hitAfter = s >= 0 && s + 1 < count && box(s + 1, after);
    // When both boxes are hit, the closer one counts and a tie goes to the one before.
    if (hitAfter && (!hitBefore || after < before))
        return 1;
    return hitBefore ? 0 : -1;
}

bool CGradientEditorWnd::AddColorStop(QPoint p) {
    const QRect bar = BarRect();
    const int bottom = bar.bottom() + 1;
    if (!InBox(p, bar.left(), bottom + 2, bar.right() + 1, bottom + 20))
        return false;
    QelGradientColorStop stop;
    stop.nPosition = PositionAt(p.x());
    stop.nMidpoint = 50;
    stop.nKind = 2;
    CGradientEditorDlg* dlg = Dialog();
    // The new stop takes the colour last shown in the dialog, or black without a dialog.
    stop.crColor = StopRgb(dlg ? dlg->m_pColor->GetColor() : 0);
    const int index = m_Gradient.InsertColorStop(stop);
    if (index < 0)
        return false;
    m_nSelColor = index;
    m_nSelTransp = -1;
    m_nSelMidpoint = -1;
    // No repaint here; the two mouse handlers call update when done.
    BuildPreview();
    ShowSelection();
    return true;
}

bool CGradientEditorWnd::AddTranspStop(QPoint p) {
    const QRect bar = BarRect();
    if (!InBox(p, bar.left(), bar.top() - 20, bar.right() + 1, bar.top() - 2))
        return false;
    QelGradientTransparencyStop stop;
    stop.nPosition = PositionAt(p.x());
    stop.nMidpoint = 50;
    CGradientEditorDlg* dlg = Dialog();
    stop.nOpacity = WORD(dlg ? std::clamp(dlg->m_pOpacity->GetPos(), 0, 100) : 100);
    const int index = m_Gradient.InsertTransparencyStop(stop);
    if (index < 0)
        return false;
    m_nSelTransp = index;
    m_nSelColor = -1;
    m_nSelMidpoint = -1;
    BuildPreview();
    ShowSelection();
    return true;
}

void CGradientEditorWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !HasBar())
        return;
    const QPoint p = event->position().toPoint();
    // The order of the tests matters. Markers and midpoints share the same strips, so markers win
    // where they overlap; midpoints come before adding, or a click on a diamond would add a stop.
    // A click that hits none of these and adds nothing clears the selection.
    if (const int i = HitColorStop(p); i >= 0) {
        m_nSelColor = i;
        m_nSelTransp = -1;
        m_nSelMidpoint = -1;
        ShowColorStop();
        ShowTranspStop();
    } else if (const int j = HitTranspStop(p); j >= 0) {
        m_nSelTransp = j;
        m_nSelColor = -1;
        m_nSelMidpoint = -1;
        ShowColorStop();
        ShowTranspStop();
    } else if (const int m = m_nSelColor >= 0 ? HitMidpoint(p, true) : -1; m >= 0) {
        m_nSelMidpoint = m;
        ShowColorMidpoint();
        ShowTranspStop();
    } else if (const int n = m_nSelTransp >= 0 ? HitMidpoint(p, false) : -1; n >= 0) {
        m_nSelMidpoint = n;
        ShowColorStop();
        ShowTranspMidpoint();
    } else if (!AddColorStop(p) && !AddTranspStop(p)) {
        m_nSelColor = m_nSelTransp = m_nSelMidpoint = -1;
        ShowSelection();
    }
    update();
}

void CGradientEditorWnd::DragStop(QPoint p) {
    const QRect bar = BarRect();
    // One pixel past the last column is allowed, as that x gives the full length.
    const LONG position = PositionAt(std::clamp(p.x(), bar.left(), bar.right() + 1));
    const bool inside = rect().contains(p);
    if (m_nSelColor >= 0) {
        // Dragging a stop out of the widget removes it while more than two are left; with two it
        // just moves along the bar.
        if (!inside && m_Gradient.GetColorStopCount() > 2) {
            m_Gradient.RemoveColorStop(m_nSelColor);
            m_nSelColor = -1;
            ShowSelection();
        } else {
            const int index = m_Gradient.MoveColorStop(m_nSelColor, position);
            if (index >= 0)
                m_nSelColor = index;
            ShowColorStop();
        }
        BuildPreview();
    } else if (m_nSelTransp >= 0) {
        if (!inside && m_Gradient.GetTransparencyStopCount() > 2) {
            m_Gradient.RemoveTransparencyStop(m_nSelTransp);
            m_nSelTransp = -1;
            ShowSelection();
        } else {
            const int index = m_Gradient.MoveTransparencyStop(m_nSelTransp, position);
            if (index >= 0)
                m_nSelTransp = index;
            ShowTranspStop();
        }
        BuildPreview();
    } else if (!AddColorStop(p)) {
        // With nothing selected, a drag into a strip adds a stop and selects it. This also brings
        // back a stop dragged out in the same stroke, with the colour or opacity still in the
        // dialog's fields and a midpoint of 50.
        AddTranspStop(p);
    }
}

void CGradientEditorWnd::DragMidpoint(QPoint p) {
    const bool color = m_nSelColor >= 0;
    const int s = color ? m_nSelColor : m_nSelTransp;
    // b is the right stop of the span, at least 1 because HitMidpoint gives 0 just for a stop with
    // one before it.
    const int b = s + m_nSelMidpoint;
    const LONG pa = color ? m_Gradient.GetColorStop(b - 1).nPosition
                          : m_Gradient.GetTransparencyStop(b - 1).nPosition;
    const LONG pb =
        color ? m_Gradient.GetColorStop(b).nPosition : m_Gradient.GetTransparencyStop(b).nPosition;
    const int xa = StopX(pa), xb = StopX(pb);
    // The lists stay sorted, so xa <= xb.
    const int span = xb > xa ? xb - xa : 1;
    // From 100 to 300, x 150 gives 50 * 100 / 200 = 25. If both stops fall on one pixel, the span
    // of 1 avoids a division by zero and the result is 1.
    const int value =
        std::clamp((std::clamp(p.x(), xa, std::max(xa, xb)) - xa) * 100 / span, 1, 99);
    if (color) {
        m_Gradient.GetColorStop(b).nMidpoint = value;
        ShowColorMidpoint();
    } else {
        m_Gradient.GetTransparencyStop(b).nMidpoint = value;
        ShowTranspMidpoint();
    }
    BuildPreview();
}

void CGradientEditorWnd::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || !HasBar())
        return;
    const QPoint p = event->position().toPoint();
    const bool midpoint = m_nSelMidpoint >= 0 && (m_nSelColor >= 0 || m_nSelTransp >= 0);
    if (midpoint)
        DragMidpoint(p);
    else
        DragStop(p);
    update();
}

void CGradientEditorWnd::resizeEvent(QResizeEvent*) {
    // The preview has the bar's size in pixels, so a new size needs a new image.
    BuildPreview();
}

void CGradientEditorWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Window);
    // The fill comes before the early return, so a widget without a bar is covered too.
    painter.fillRect(rect(), face);
    if (!HasBar())
        return;
    const QRect bar = BarRect();
    DrawSunkenFrame(painter, bar.adjusted(-2, -2, 2, 2), RefFromColor(face));
    painter.drawImage(bar.topLeft(), m_Preview);

    const int top = bar.top(), bottom = bar.bottom() + 1;
    for (int i = 0; i < m_Gradient.GetColorStopCount(); ++i)
        DrawColorStopMarker(painter, palette(), StopX(m_Gradient.GetColorStop(i).nPosition),
                            bottom + 2, m_Gradient.GetColorStop(i), i == m_nSelColor);
    for (int i = 0; i < m_Gradient.GetTransparencyStopCount(); ++i)
        DrawTransparencyStopMarker(painter, palette(),
                                   StopX(m_Gradient.GetTransparencyStop(i).nPosition), top - 2,
                                   i == m_nSelTransp);

    // The midpoint diamonds beside the selected stop.
    auto diamond = [&](int mx, int y, int dir, bool filled, const QColor& fill) {
        // The diamond starts at y and reaches 6 pixels down for dir 1 or up for dir -1; the
        // selected midpoint is filled, the other one just outlined.
        const QPolygon shape({QPoint(mx, y), QPoint(mx - 3, y + dir * 3), QPoint(mx, y + dir * 6),
                              QPoint(mx + 3, y + dir * 3)});
        painter.setPen(Qt::black);
        painter.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.drawPolygon(shape);
    };
    if (m_nSelColor >= 0) {
        const int count = m_Gradient.GetColorStopCount();
        // Side 0 is the midpoint before the stop and side 1 the one after, the same count as in
        // m_nSelMidpoint; at either end of the list the missing one is skipped.
        for (int side = 0; side < 2; ++side) {
            const int b = m_nSelColor + side;
            if (b < 1 || b >= count)
                continue;
            const DWORD c1 = m_Gradient.GetColorStop(b - 1).crColor;
            const DWORD c2 = m_Gradient.GetColorStop(b).crColor;
            // Averaged byte by byte, so that no channel carries into the next: FF0000 and 0000FF
            // give 127, 0, 127.
            const QColor average((((c1 >> 16) & 0xFF) + ((c2 >> 16) & 0xFF)) / 2,
                                 (((c1 >> 8) & 0xFF) + ((c2 >> 8) & 0xFF)) / 2,
                                 ((c1 & 0xFF) + (c2 & 0xFF)) / 2);
            diamond(ColorMidpointX(b), bottom + 2, 1, m_nSelMidpoint == side, average);
        }
    } else if (m_nSelTransp >= 0) {
        const int count = m_Gradient.GetTransparencyStopCount();
        for (int side = 0; side < 2; ++side) {
            const int b = m_nSelTransp + side;
            if (b >= 1 && b < count)
                diamond(TranspMidpointX(b), top - 2, -1, m_nSelMidpoint == side, Qt::black);
        }
    }
}
