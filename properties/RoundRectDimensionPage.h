// CRoundRectDimensionPage: the size page of the Round Rectangle, with its corner roundness.
#pragma once

#include "properties/DimensionPage.h"

class CRoundRectDimensionPage : public CDimensionPage {
    Q_OBJECT
public:
    enum : int { IDC_ROUND = 1023 };

    explicit CRoundRectDimensionPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::RoundRectDimension; }
    // The size page, and the roundness cut to an integer.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    void SetRanges() override;
    // The roundness; everything else as the size page.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    CQelDigitalEdit* GetRoundEdit() const { return m_pRoundEdit; }

private:
    CQelDigitalEdit* m_pRoundEdit;
};
