// Numeric edit with a drop-down slider: the button at its right end (or F4, or Alt+Down) opens a
// slider over the edit's range below it. Dragging the slider shows each value in the edit and
// reports WM_EDIT_VALUE_CHANGED once, on release; each key step in the open slider reports at
// once. Escape, Enter or a click elsewhere closes it.
#pragma once

#include "qel/controls/QelDigitalEdit.h"

#include <QPointer>

class CSliderPopup;

class CQelSliderEdit : public CQelDigitalEdit {
    Q_OBJECT

public:
    explicit CQelSliderEdit(QWidget* parent = nullptr, int id = 0);
    ~CQelSliderEdit() override;

    // Opens the slider (does nothing while it is open or the edit is disabled).
    void ShowSlider();
    // The open slider window, else null.
    QWidget* SliderPopup() const;
    // Where the drop button sits, in the edit's coordinates.
    QRect DropButtonRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void initStyleOption(QStyleOptionSpinBox* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class CSliderPopup;
    QPointer<CSliderPopup> m_pPopup;
};
