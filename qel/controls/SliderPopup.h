// The drop-down slider window of a slider-edit.
#pragma once

#include <QWidget>

class CQelSliderEdit;

class CSliderPopup : public QWidget {
    Q_OBJECT

public:
    explicit CSliderPopup(CQelSliderEdit* edit);

    // The track's horizontal extent: the minimum lies at its left end, the maximum at its right.
    QRect TrackRect() const;
    // The value under the horizontal position x, clamped to the range.
    int ValueAt(int x) const;
    // The x of a value on the track.
    int PositionOf(int value) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Drag(int x);
    void EndDrag();

    CQelSliderEdit* m_pEdit;
    bool m_bDragging = false;
};
