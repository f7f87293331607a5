/*
 * Tracks whether the mouse is over the button and asks for a repaint only when that state changes.
 */
#include "widgets/HoverButton.h"

CHoverButton::CHoverButton(QWidget* parent, int id) : QPushButton(parent), m_nID(id) {
    setCursor(Qt::PointingHandCursor);
}

void CHoverButton::EnableHover(bool enable) {
    m_bHoverEnabled = enable;
    if (enable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
        // Cleared here because leaveEvent leaves the hot state alone once hover is off, and the
        // button would stay hot.
        if (m_bHot) {
            m_bHot = false;
            update();
        }
    }
}

void CHoverButton::enterEvent(QEnterEvent* event) {
    if (m_bHoverEnabled && !m_bHot) {
        m_bHot = true;
        update();
    }
    QPushButton::enterEvent(event);
}

void CHoverButton::leaveEvent(QEvent* event) {
    if (m_bHoverEnabled && m_bHot) {
        m_bHot = false;
        update();
    }
    QPushButton::leaveEvent(event);
}
