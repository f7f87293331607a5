/*
 * Shows the current colour on a push button and drops a palette to change it. Mouse clicks and
 * Space arrive through the clicked signal, F4 and Alt with Up or Down through keyPressEvent, and
 * all of them end in ShowPalette. Pick and ChooseOther are private but open to the friend class
 * CColorPopup; a colour chosen in the dialog also passes through Pick, the one place that emits
 * colorPicked. m_pPopup is non-null while a palette exists, which blocks a second one and keeps
 * the button sunken.
 */
#include "qel/controls/XColorButton.h"

#include "qel/controls/ColorChooser.h"
#include "qel/controls/ColorPopup.h"
#include "qel/controls/ColorRef.h"
#include "qel/controls/PopupPlacement.h"

#include <QKeyEvent>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {
constexpr int kArrowWidth = 12;
constexpr COLORREF kColorMask = 0x00FFFFFF;
} // namespace

CXColorButton::CXColorButton(QWidget* parent, int id) : QAbstractButton(parent), m_nID(id) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &CXColorButton::ShowPalette);
}

void CXColorButton::SetColor(COLORREF color) {
    m_crColor = color & kColorMask;
    update();
}

// ShowPalette hands this text to the popup when it creates it, so set it before the palette opens.
void CXColorButton::EnableOtherButton(const QString& text, bool enable) {
    m_strOther = enable ? text : QString();
}

QWidget* CXColorButton::PalettePopup() const {
    return m_pPopup.data();
}

void CXColorButton::ShowPalette() {
    if (m_pPopup || !isEnabled())
        return;
    auto* popup = new CColorPopup(this, m_strOther);
    m_pPopup = popup;
    ShowPopupUnder(this, popup);
    update();
}

// The colour is stored before the signal goes out, so a slot that calls GetColor gets the new one.
void CXColorButton::Pick(COLORREF color) {
    m_crColor = color & kColorMask;
    update();
    emit colorPicked(m_crColor);
}

void CXColorButton::ChooseOther() {
    // The dialog works on a copy: when ChooseColor returns false, the button keeps its colour and
    // nothing is announced.
    COLORREF color = m_crColor;
    if (ChooseColor(this, color))
        Pick(color);
}

QSize CXColorButton::sizeHint() const {
    ensurePolished();
    QStyleOptionButton opt;
    opt.initFrom(this);
    // Room for a swatch about two text lines wide plus the arrow: a font height of 16 asks for 44
    // by 16, to which the style adds its frame.
    const QSize contents(fontMetrics().height() * 2 + kArrowWidth, fontMetrics().height());
    return style()->sizeFromContents(QStyle::CT_PushButton, &opt, contents, this);
}

QSize CXColorButton::minimumSizeHint() const {
    return sizeHint();
}

void CXColorButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.state |= (isDown() || m_pPopup) ? QStyle::State_Sunken : QStyle::State_Raised;
    p.drawControl(QStyle::CE_PushButton, opt);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    const QRect swatch = contents.adjusted(2, 2, -kArrowWidth - 2, -2);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    // On a very small button the margins leave no swatch; only the bevel and the arrow are drawn
    // then. Contents of 44 by 16 leave a swatch of 28 by 12.
    if (swatch.width() > 0 && swatch.height() > 0) {
        // The saved state confines the fading of a disabled button to the colour fill; the outline
        // and arrow use the disabled palette colours instead.
        p.save();
        if (!isEnabled())
            p.setOpacity(0.4);
        p.fillRect(swatch, ColorFromRef(m_crColor));
        p.restore();
        p.setPen(palette().color(group, QPalette::Dark));
        p.drawRect(swatch.adjusted(0, 0, -1, -1));
    }

    const QPointF c(contents.right() - kArrowWidth / 2.0, contents.center().y() + 0.5);
    QPainterPath arrow;
    arrow.moveTo(c.x() - 3.5, c.y() - 2);
    arrow.lineTo(c.x() + 3.5, c.y() - 2);
    arrow.lineTo(c.x(), c.y() + 2);
    arrow.closeSubpath();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow, palette().color(group, QPalette::ButtonText));
}

void CXColorButton::keyPressEvent(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    if (event->key() == Qt::Key_F4 ||
        (alt && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up))) {
        event->accept();
        ShowPalette();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}
