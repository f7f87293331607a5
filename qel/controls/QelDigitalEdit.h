// Numeric edit with spin arrows. The user's changes reach the first ancestor message target as
// WM_EDIT_VALUE_CHANGED (wParam the control id, lParam the new value), once per commit: Enter,
// leaving the field, an arrow click, a wheel notch or an Up/Down/PageUp/PageDown key. Holding an
// arrow button reports once, on release. Values set from code are never reported. A menu that
// takes the focus leaves what is typed as it is: the command chosen from it settles it.
#pragma once

#include "platform/WinTypes.h"
#include "qel/controls/PendingInput.h"

#include <QAbstractSpinBox>

#include <cstdint>

class CQelDigitalEdit : public QAbstractSpinBox, public IPendingInput {
    Q_OBJECT
    Q_PROPERTY(int value READ GetPos)
    Q_PROPERTY(int minimum READ GetMinimum)
    Q_PROPERTY(int maximum READ GetMaximum)

public:
    explicit CQelDigitalEdit(QWidget* parent = nullptr, int id = 0);

    void SetDlgCtrlID(int id) { m_nID = id; }
    int GetDlgCtrlID() const { return m_nID; }

    // What the user may enter, both ends included (given in either order); the value is pulled
    // into the range silently.
    void SetRange(int minimum, int maximum);
    int GetMinimum() const { return m_nMin; }
    int GetMaximum() const { return m_nMax; }
    // Shows the value as it is, inside the range or not, without reporting it.
    void SetPos(int value);
    // The last committed value (text still being typed is not part of it).
    int GetPos() const { return m_nValue; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Steps from what the field shows, typed or not. From beyond the range a step toward it lands
    // on its end and one away changes nothing.
    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

    // What is typed, or a held arrow's value, is applied as leaving the field applies it...
    void ApplyPendingInput() override;
    // ... or goes, and the field shows its value.
    void DropPendingInput() override;

protected:
    StepEnabled stepEnabled() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // A gesture (a held arrow, a slider drag) shows every value but reports only the last one,
    // when it ends, and only when it differs from the value at its start.
    void BeginGesture();
    void EndGesture();
    bool InGesture() const { return m_bGesture; }
    // A value from the user: the value shown already changes nothing, even outside the range;
    // another is clamped to the range, shown, and reported when it changed (outside a gesture).
    void SetUserValue(int64_t value);
    // Takes the typed text as the user's value; an empty or partial entry shows the old one.
    void Commit();
    // Text width that the field needs for the range's widest value.
    int ValueTextWidth() const;

private:
    void ShowValue();
    int Clamp(int64_t value) const;
    int64_t ShownValue() const;
    void Report();

    int m_nID = 0;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    bool m_bGesture = false;
    int m_nGestureStart = 0;
    // The focus goes to a menu: no commit.
    bool m_bFocusToMenu = false;
};
