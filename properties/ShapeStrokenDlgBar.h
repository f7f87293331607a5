// CShapeStrokenDlgBar: the "Stroke" tab of the properties bar: the fill bar's paint pages on the
// stroke paint, and the stroke width (0..100 while the shape is filled, 1..100 while it is not).
// For the banner background a new width also insets the background outline by half the width,
// so the stroke stays inside the canvas.
//
// CShapeStrokenDlgBarEx adds the locked flag and the state with no object (width 0, red).
#pragma once

#include "properties/ShapeFillDlgBar.h"

class CQelSliderEdit;
class QLabel;

class CShapeStrokenDlgBar : public CShapeFillDlgBar {
    Q_OBJECT
public:
    explicit CShapeStrokenDlgBar(QWidget* parent = nullptr);

    void UpdateFromObject(CObjItem* item) override;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CQelSliderEdit* GetWidthEdit() const { return m_pWidth; }
    QLabel* GetRangeText() const { return m_pRange; }

protected:
    // The width's range and its text by the edited element's filled flag; disabled while locked.
    void UpdateWidthState();
    void LoadWidth(CObjItem* item);

    CQelSliderEdit* m_pWidth;
    QLabel* m_pRange;

private:
    void OnBorderWidth(int width);
};

class CShapeStrokenDlgBarEx : public CShapeStrokenDlgBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1100;

    explicit CShapeStrokenDlgBarEx(QWidget* parent = nullptr);

    // Without an object: width 0, pages reset with a red colour, all disabled. With one:
    // unlocks, then loads.
    void UpdateFromObject(CObjItem* item) override;
    // Writes the active page's paint into a new object's stroke paint.
    void ApplyToObject(CObjItem* item);
    // Enables or disables the width and the pages.
    void EnableControls(BOOL enable);

    int m_nLocked = 0;

protected:
    bool IsLocked() const override { return m_nLocked != 0; }
};
