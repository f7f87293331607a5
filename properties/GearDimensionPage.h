// CGearDimensionPage: the size page of the Gear, with inner size and hole size (percent) and the
// number of teeth and of hole sides.
#pragma once

#include "properties/DimensionPage.h"

class CQelSliderEdit;

class CGearDimensionPage : public CDimensionPage {
    Q_OBJECT
public:
    enum : int {
        IDC_INNER_SIZE = 1153,
        IDC_SIDES = 1155,
        IDC_HOLE_SIZE = 1158,
        IDC_HOLE_SIDES = 1160,
    };

    explicit CGearDimensionPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::GearDimension; }
    // The size page; the two sizes in whole percents (PropertyMath::WholePercent), the two side
    // counts.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    void SetRanges() override;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CQelSliderEdit* m_pInnerSizeEdit;
    CQelSliderEdit* m_pSidesEdit;
    CQelSliderEdit* m_pHoleSizeEdit;
    CQelSliderEdit* m_pHoleSidesEdit;
};
