// CGradientPresetWnd: the scrolling grid of the 48 built-in gradients on the gradient page,
// 4 columns of 45 x 45-pixel cells. A click on a preset sends WM_GRADIENT_PRESET_PICKED with its
// index to the page.
#pragma once

#include <QAbstractScrollArea>
#include <QImage>

#include <vector>

class CGradientPresetWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kCellSize = 45;

    explicit CGradientPresetWnd(QWidget* parent = nullptr, int id = 0);

    int GetDlgCtrlID() const { return m_nID; }
    // The preset under a point of the viewport, -1 for none (beside the 4 columns, or below
    // the last preset).
    int PresetAt(QPoint point) const;
    // The grid's height in pixels.
    static int ContentHeight();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollRange();
    const QImage& Swatch(int index);

    int m_nID;
    std::vector<QImage> m_Swatches; // the presets' pictures, made when first shown
};
