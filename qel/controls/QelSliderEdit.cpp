/*
 * Adds a drop button to the numeric edit and opens a slider window over the same value. The
 * button's strip is taken from the spin box by narrowing its style rectangle, then painted and
 * hit-tested here. A press on it, F4, or Alt with Up or Down leads to ShowSlider, and the popup it
 * creates changes the value through the edit's own gesture and value methods. m_pPopup marks the
 * slider as open: it blocks a second one and keeps the button drawn as pressed.
 */
#include "qel/controls/QelSliderEdit.h"

#include "qel/controls/PopupPlacement.h"
#include "qel/controls/SliderPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStyleOptionSpinBox>
#include <QStylePainter>

#include <algorithm>

namespace {
constexpr int kButtonWidth = 15;
} // namespace

CQelSliderEdit::CQelSliderEdit(QWidget* parent, int id) : CQelDigitalEdit(parent, id) {}

CQelSliderEdit::~CQelSliderEdit() = default;

QWidget* CQelSliderEdit::SliderPopup() const {
    return m_pPopup.data();
}

QRect CQelSliderEdit::DropButtonRect() const {
    return QRect(width() - kButtonWidth, 0, kButtonWidth, height());
}

// The base class lays out the text field and the arrows from this option, so the narrower
// rectangle keeps them clear of the drop button. An edit 100 wide leaves them 85, and the button
// takes x 85 to 99.
void CQelSliderEdit::initStyleOption(QStyleOptionSpinBox* option) const {
    CQelDigitalEdit::initStyleOption(option);
    // The spin box proper ends where the drop button begins.
    option->rect.setWidth(std::max(0, option->rect.width() - kButtonWidth));
}

QSize CQelSliderEdit::sizeHint() const {
    return CQelDigitalEdit::sizeHint() + QSize(kButtonWidth, 0);
}

QSize CQelSliderEdit::minimumSizeHint() const {
    return sizeHint();
}

void CQelSliderEdit::ShowSlider() {
    if (m_pPopup || !isEnabled())
        return;
    // A value still being typed is committed first, so the slider starts from it.
    Commit();
    auto* popup = new CSliderPopup(this);
    // Set before the popup is shown, so that a paint or a second call during showing already finds
    // it.
    m_pPopup = popup;
    ShowPopupUnder(this, popup);
    update();
}

void CQelSliderEdit::paintEvent(QPaintEvent* event) {
    CQelDigitalEdit::paintEvent(event);
    QStylePainter p(this);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = DropButtonRect();
    button.state |= m_pPopup ? QStyle::State_Sunken : QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButtonBevel, button);

    // A small downward triangle: the slider drops below the edit.
    const QPointF c = QRectF(button.rect).center();
    QPainterPath arrow;
    arrow.moveTo(c.x() - 3.5, c.y() - 2);
    arrow.lineTo(c.x() + 3.5, c.y() - 2);
    arrow.lineTo(c.x(), c.y() + 2);
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow, palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                      QPalette::ButtonText));
}

void CQelSliderEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton &&
        DropButtonRect().contains(event->position().toPoint())) {
        event->accept();
        ShowSlider();
        return;
    }
    CQelDigitalEdit::mousePressEvent(event);
}

void CQelSliderEdit::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_F4 ||
        (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up))) {
        // Taken before the base class, which steps the value on Up and Down.
        event->accept();
        ShowSlider();
        return;
    }
    CQelDigitalEdit::keyPressEvent(event);
}

void CQelSliderEdit::hideEvent(QHideEvent* event) {
    // Hiding the popup ends a drag still running, so its last value is reported before the edit's
    // own hide handling.
    if (m_pPopup)
        m_pPopup->close();
    CQelDigitalEdit::hideEvent(event);
}
