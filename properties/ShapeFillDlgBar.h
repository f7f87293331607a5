// CShapeFillDlgBar: the "Fill" tab of the properties bar: whether the inside of the edited
// shape (or of the banner background) is filled, and its paint on the four paint pages. Each
// report of a page becomes one undo command on the paint: unchanged only when the paint already
// has both the value and the page's kind, else one command sets both. The stroke bar is the same
// class on the stroke paint.
//
// CShapeFillDlgBarEx, the bar the properties bar holds, adds the locked flag: while it is set the
// bar does nothing; loading an object clears it.
#pragma once

#include "properties/AttachedObjDialogBar.h"

class CImageSource;
class CShapeElement;
class CTabFilledCtrl;
class QCheckBox;
class QVBoxLayout;

class CShapeFillDlgBar : public CAttachedObjDialogBar {
    Q_OBJECT
public:
    explicit CShapeFillDlgBar(QWidget* parent = nullptr);

    void UpdateFromObject(CObjItem* item) override;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CTabFilledCtrl* GetTabCtrl() const { return m_pTabs; }
    // "Enable Fill Inside"; null on the stroke bar.
    QCheckBox* GetFillCheck() const { return m_pFill; }
    int GetWhichPaint() const { return m_nWhichPaint; }

protected:
    // The stroke bar: which paint 1 and no fill check box.
    CShapeFillDlgBar(QWidget* parent, int whichPaint);

    virtual bool IsLocked() const { return false; }
    // The shape element of the item, or null.
    static CShapeElement* ShapeOf(CObjItem* item);
    // Loads the check box and the pages from the item's element.
    void LoadFromItem(CObjItem* item);
    // The check box is enabled only with an element whose stroke width is above 0, unlocked.
    void UpdateFillCheck();

    QVBoxLayout* m_pLayout;
    CTabFilledCtrl* m_pTabs;
    QCheckBox* m_pFill = nullptr;
    int m_nWhichPaint;

private:
    void OnFillClicked(bool checked);
    void OnSolidColor(COLORREF color);
    void OnFillImage(int pageId, CImageSource* source);
    void OnGradient(int code, LPARAM value);
};

class CShapeFillDlgBarEx : public CShapeFillDlgBar {
    Q_OBJECT
public:
    static constexpr int kControlId = 1077;

    explicit CShapeFillDlgBarEx(QWidget* parent = nullptr);

    // Without an object: checked, pages reset and disabled. With one: unlocks, then loads.
    void UpdateFromObject(CObjItem* item) override;
    // Writes the active page's paint into a new object's fill paint.
    void ApplyToObject(CObjItem* item);
    // Enables or disables the check box and the pages.
    void EnableControls(BOOL enable);

    int m_nLocked = 0;

protected:
    bool IsLocked() const override { return m_nLocked != 0; }
};
