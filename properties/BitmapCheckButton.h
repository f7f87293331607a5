// CBitmapCheckButton: a small flat button with a picture that shows a check state, sunken while
// checked. A click does not change the state: the owner gets clicked() and sets it.
#pragma once

#include "platform/WinTypes.h"

#include <QToolButton>

class CBitmapCheckButton : public QToolButton {
    Q_OBJECT
public:
    // The picture is the text bar's icon `iconIndex`; the label stands in when there is none.
    CBitmapCheckButton(QWidget* parent, int id, int iconIndex, const QString& label);

    int GetDlgCtrlID() const { return m_nID; }
    BOOL GetCheck() const { return isChecked() ? TRUE : FALSE; }
    // Changes the state (and repaints) only when it differs.
    void SetCheck(BOOL check);
    void Toggle();

    // Icon `index` of the text bar, or a null icon when the program has none.
    static QIcon TextBarIcon(int index);

protected:
    // The owner decides on the state.
    void nextCheckState() override {}

private:
    int m_nID;
};
