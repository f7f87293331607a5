/*
 * Gives the paint pages one shared font, a button factory and a face colour, and answers 0 to
 * messages that a page does not handle itself.
 */
#include "properties/RegularBarWnd.h"

#include "qel/controls/ColorRef.h"

#include <QPushButton>

QFont PageFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial")});
    font.setPointSize(9);
    return font;
}

CRegularBarWnd::CRegularBarWnd(QWidget* parent, int id)
    : QWidget(parent), m_Font(PageFont()), m_nID(id) {
    setFont(m_Font);
    setAutoFillBackground(false);
}

LRESULT CRegularBarWnd::deliver(UINT, WPARAM, LPARAM) {
    return 0;
}

QPushButton* CRegularBarWnd::MakeButton(const QString& text, const QRect& rect, int id) {
    auto* button = new QPushButton(text, this);
    button->setGeometry(rect);
    button->setFont(m_Font);
    // The id is kept as a dynamic property, since a Qt widget has no control id of its own.
    button->setProperty("ctrlId", id);
    return button;
}

COLORREF CRegularBarWnd::FaceColor() const {
    return RefFromColor(palette().color(QPalette::Window));
}
