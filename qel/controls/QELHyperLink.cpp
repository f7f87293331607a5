/*
 * Shows a text as a link and passes its address to the desktop when a left click is completed on
 * it. Each opening goes through Open, which parses the address and asks IsAllowedURL first, so a
 * new way to trigger the link should call Open too.
 */
#include "qel/controls/QELHyperLink.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kPadding = 2; // room around the text
} // namespace

CQELHyperLink::CQELHyperLink(QWidget* parent, int id) : QWidget(parent), m_nID(id) {
    setCursor(Qt::PointingHandCursor);
    // Only a click opens a link, so it never takes the keys a dialog's default button needs.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CQELHyperLink::SetText(const QString& text) {
    m_strText = text;
    setAccessibleName(text);
    // The address falls back to the text while no URL is set, so a new text can change the tooltip
    // as well.
    setToolTip(GetURL());
    // The size policy is fixed at the size hint, which depends on the text, so the layout has to
    // ask for it again.
    updateGeometry();
    update();
}

void CQELHyperLink::SetURL(const QString& url) {
    m_strURL = url;
    setToolTip(GetURL());
}

bool CQELHyperLink::IsAllowedURL(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return false;
}

bool CQELHyperLink::Open() {
    // Strict parsing makes a malformed address invalid instead of repairing it. A plain text
    // without a scheme, used as the address, is refused too.
    const QUrl url(GetURL().trimmed(), QUrl::StrictMode);
    if (!IsAllowedURL(url))
        return false;
    return QDesktopServices::openUrl(url);
}

QRect CQELHyperLink::TextRect() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_strText);
    return QRect(QPoint(kPadding, (height() - text.height()) / 2), text);
}

QSize CQELHyperLink::sizeHint() const {
    const QSize text = fontMetrics().size(Qt::TextSingleLine, m_strText);
    return text + QSize(2 * kPadding, 2 * kPadding);
}

QSize CQELHyperLink::minimumSizeHint() const {
    return sizeHint();
}

void CQELHyperLink::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    f.setUnderline(true);
    p.setFont(f);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    p.setPen(palette().color(group, isEnabled() ? QPalette::Link : QPalette::WindowText));
    p.drawText(TextRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_strText);
}

void CQELHyperLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
    QWidget::mousePressEvent(event);
}

void CQELHyperLink::mouseReleaseEvent(QMouseEvent* event) {
    // The press must have begun here and the release must fall inside, so dragging off the link
    // before letting go cancels the click.
    const bool clicked = m_bPressed && event->button() == Qt::LeftButton &&
                         rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_bPressed = false;
    if (clicked)
        Open();
    QWidget::mouseReleaseEvent(event);
}
