// CHoverButton: a push button that knows when the mouse is over it ("hot") and shows the
// pointing-hand cursor while its hover handling is enabled.
#pragma once

#include <QPushButton>

class CHoverButton : public QPushButton {
    Q_OBJECT
public:
    explicit CHoverButton(QWidget* parent = nullptr, int id = 0);

    void SetDlgCtrlID(int id) { m_nID = id; }
    int GetDlgCtrlID() const { return m_nID; }
    bool IsHot() const { return m_bHot; }
    // With hover handling off the button is never hot and keeps the normal cursor.
    void EnableHover(bool enable);
    bool IsHoverEnabled() const { return m_bHoverEnabled; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int m_nID;
    bool m_bHot = false;
    bool m_bHoverEnabled = true;
};
