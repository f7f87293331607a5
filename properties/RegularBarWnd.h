// CRegularBarWnd: the common base of the four paint pages of the fill and stroke bars: a plain
// page with the pages' 9-point font and the page's apply button, which each page creates.
#pragma once

#include "qel/controls/WindowMessages.h"

#include <QFont>
#include <QWidget>

class QPushButton;

class CRegularBarWnd : public QWidget, public CMessageTarget {
    Q_OBJECT
public:
    explicit CRegularBarWnd(QWidget* parent = nullptr, int id = 0);

    int GetDlgCtrlID() const { return m_nID; }
    QPushButton* GetApplyButton() const { return m_pApply; }

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    // A push button with the page font at (left, top)-(right, bottom).
    QPushButton* MakeButton(const QString& text, const QRect& rect, int id);
    // The page's face colour, as a COLORREF for the drawing helpers.
    COLORREF FaceColor() const;

    QFont m_Font;
    QPushButton* m_pApply = nullptr;

private:
    int m_nID;
};

// The pages' 9-point sans-serif font, with metric-compatible faces where the first is missing.
QFont PageFont();

// The rectangle (left, top)-(right, bottom) of the window-style coordinates the pages use.
inline QRect RectLTRB(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}
