/*
 * Keeps one angle in [0, 360), draws it as a pointer and lets the mouse or the keys turn it. A
 * drag reports each change as provisional and its release as final, while a key step is final at
 * once. SetAngle itself sends nothing, so an owner can set the angle while handling a message
 * without causing another.
 */
#include "qel/controls/QelAngleWnd.h"

#include "qel/controls/ColorRef.h"
#include "qel/controls/WindowMessages.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QtMath>

#include <cmath>

namespace {

// fmod keeps the sign of its argument, so negative results are moved up by one turn: 725 becomes
// 5, and -90 becomes 270.
double Normalize(double angle) {
    if (!std::isfinite(angle))
        return 0.0;
    double a = std::fmod(angle, 360.0);
    if (a < 0.0)
        a += 360.0;
    // fmod of a tiny negative number plus 360 rounds to 360 itself.
    return a >= 360.0 ? 0.0 : a;
}

} // namespace

CQelAngleWnd::CQelAngleWnd(QWidget* parent, int id) : QWidget(parent), m_nID(id) {
    // Read from the palette once, here; a later palette change does not alter the stored colour.
    m_crBackground = RefFromColor(palette().color(QPalette::Button));
    setFocusPolicy(Qt::StrongFocus);
}

void CQelAngleWnd::SetAngle(const double& angle, bool redraw) {
    m_dAngle = Normalize(angle);
    if (redraw)
        update();
}

QSize CQelAngleWnd::sizeHint() const {
    return QSize(40, 40);
}

bool CQelAngleWnd::TurnTo(QPointF pos) {
    const QPointF c = QRectF(rect()).center();
    const double dx = pos.x() - c.x();
    const double dy = c.y() - pos.y(); // screen y grows downwards
    // Less than one pixel from the centre, rounding of the position would decide the direction, so
    // the old angle is kept.
    if (std::hypot(dx, dy) < 1.0)
        return false;
    // On a 40 by 40 dial with its centre at (20, 20), the point (20, 5) gives dx 0 and dy 15, so
    // 90 degrees; (20, 35) gives -90, stored as 270.
    const double angle = Normalize(qRadiansToDegrees(std::atan2(dy, dx)));
    if (angle == m_dAngle)
        return false;
    m_dAngle = angle;
    update();
    return true;
}

void CQelAngleWnd::Report(bool final) {
    SendToParentTarget(this, WM_ANGLE_CHANGED, static_cast<WPARAM>(m_nID), final ? 1 : 0);
}

void CQelAngleWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Set even when the press does not turn the dial, so that the release still sends the final
    // report.
    m_bTracking = true;
    if (TurnTo(event->position()))
        Report(false);
}

void CQelAngleWnd::mouseMoveEvent(QMouseEvent* event) {
    if (m_bTracking && TurnTo(event->position()))
        Report(false);
}

void CQelAngleWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_bTracking || event->button() != Qt::LeftButton)
        return;
    m_bTracking = false;
    // The result is ignored on purpose: the moves were reported only as provisional, so the final
    // report is due even if the release changes nothing.
    TurnTo(event->position());
    Report(true);
}

void CQelAngleWnd::keyPressEvent(QKeyEvent* event) {
    // Keys turn from the whole degree shown, in steps of 1 or 15 (Page keys), 0 with Home.
    const double whole = std::floor(m_dAngle + 0.5);
    double next;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        next = whole + 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_Left:
        next = whole - 1;
        break;
    case Qt::Key_PageUp:
        next = whole + 15;
        break;
    case Qt::Key_PageDown:
        next = whole - 15;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // SetAngle wraps the step: from 0 one step down gives -1, stored as 359. From 359.6 the whole
    // degree is 360, and a step up gives 361, stored as 1.
    SetAngle(next);
    Report(true);
}

void CQelAngleWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool filled = m_crBackground != kParentShowsThrough;
    if (filled)
        p.fillRect(rect(), ColorFromRef(m_crBackground));
    p.setRenderHint(QPainter::Antialiasing);

    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& pal = palette();
    const QPointF c = QRectF(rect()).center();
    // Half the shorter side less room for the outline, 17.5 on a 40 by 40 dial; the floor of 2
    // keeps the radius positive in a tiny widget.
    const double r = std::max(2.0, std::min(width(), height()) / 2.0 - 2.5);

    p.setPen(QPen(pal.color(group, QPalette::Dark), 1.0));
    p.setBrush(pal.color(group, QPalette::Base));
    p.drawEllipse(c, r, r);

    // Ticks at the four quarter turns.
    p.setPen(QPen(pal.color(group, QPalette::Mid), 1.0));
    for (int k = 0; k < 4; ++k) {
        const double a = k * M_PI / 2;
        // The sine is negated because screen y grows downwards: k = 1 gives (0, -1), the top of
        // the dial. The pointer below does the same, matching TurnTo.
        const QPointF dir(std::cos(a), -std::sin(a));
        p.drawLine(c + dir * (r - 3), c + dir * r);
    }

    const double a = qDegreesToRadians(m_dAngle);
    const QPointF tip = c + QPointF(std::cos(a), -std::sin(a)) * (r - 2);
    const QColor ink = pal.color(group, hasFocus() ? QPalette::Highlight : QPalette::Text);
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, tip);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(c, 2.0, 2.0);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.backgroundColor =
            filled ? ColorFromRef(m_crBackground) : palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
