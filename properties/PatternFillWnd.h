// CPatternFillWnd: the "Pattern" page of the fill and stroke bars: the preview and Browse of the
// image pages, and the built-in patterns on two sheets of thumbnails.
#pragma once

#include "properties/BitmapFillWnd.h"

class CTabPatternSheet;
class RenderPaint;

class CPatternFillWnd : public CBitmapFillWnd {
    Q_OBJECT
public:
    explicit CPatternFillWnd(QWidget* parent = nullptr, int id = 0);

    // With a source: the paint's pattern becomes it and the paint a pattern paint; FALSE and
    // nothing changed without one.
    BOOL ApplyToPaint(RenderPaint& paint) const;
    CTabPatternSheet* GetPatternSheet() const { return m_pSheet; }

    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    QString GetApplyCaption() const override;

private:
    void OnPatternPicked(int imageId);

    CTabPatternSheet* m_pSheet;
};
