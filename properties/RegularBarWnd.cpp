#include "properties/RegularBarWnd.h"

#include "qel/controls/ColorRef.h"

#include <QPushButton>

CRegularBarWnd::CRegularBarWnd(QWidget* parent, int id) : QWidget(parent), m_nID(id) {
    m_Font = font();
    m_Font.setPointSize(9);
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
    button->setProperty("ctrlId", id);
    return button;
}

COLORREF CRegularBarWnd::FaceColor() const {
    return RefFromColor(palette().color(QPalette::Window));
}
