// CTabFilledCtrl: the four paint pages of the fill and stroke bars, one tab per paint kind:
// "Solid Color", "Image", "Gradient", "Pattern".
#pragma once

#include <QTabWidget>

class CBitmapFillWndEx;
class CGradientFillWnd;
class CObjItem;
class CPatternFillWnd;
class CSolidFilledWnd;
class RenderPaint;

class CTabFilledCtrl : public QTabWidget {
    Q_OBJECT
public:
    enum Tab { kSolidTab = 0, kImageTab = 1, kGradientTab = 2, kPatternTab = 3 };

    explicit CTabFilledCtrl(QWidget* parent = nullptr);

    // The tab of a paint kind: solid 0, gradient 2, image 1, pattern 3; any other kind 0.
    static int TabOfKind(int kind);

    // Shows the paint on every page and activates the tab of its kind.
    void LoadFromPaint(const RenderPaint& paint);
    // Black, no image, no pattern, the reset gradient, the solid tab.
    void Reset();
    // Writes the active page's value into the paint and makes it that page's kind; the image
    // and pattern pages without a picture write the solid colour.
    void ApplyToPaint(RenderPaint& paint) const;
    // The same into the fill (which paint 0) or stroke (1) paint of the item's shape element.
    void ApplyToPaint(CObjItem* item) const;
    // Enables or disables the tab control with its pages.
    void EnablePages(bool enable);

    CSolidFilledWnd* GetSolidPage() const { return m_pSolid; }
    CBitmapFillWndEx* GetImagePage() const { return m_pImage; }
    CGradientFillWnd* GetGradientPage() const { return m_pGradient; }
    CPatternFillWnd* GetPatternPage() const { return m_pPattern; }

    // 0 for the fill bar's pages, 1 for the stroke bar's.
    int m_nWhichPaint = 0;

private:
    CSolidFilledWnd* m_pSolid;
    CBitmapFillWndEx* m_pImage;
    CGradientFillWnd* m_pGradient;
    CPatternFillWnd* m_pPattern;
};
