// CStarsDimensionPage: the size page of Stars and Brust, with inner size (percent), number of
// sides and angle.
#pragma once

#include "properties/DimensionPage.h"

class CQelSliderEdit;

class CStarsDimensionPage : public CDimensionPage {
    Q_OBJECT
public:
    enum : int { IDC_INNER_SIZE = 1153, IDC_SIDES = 1155, IDC_ANGLE = 1157 };

    explicit CStarsDimensionPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::StarsDimension; }
    // The size page; the inner size rounded to a percentage, sides and angle.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    void SetRanges() override;
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CQelSliderEdit* m_pInnerSizeEdit;
    CQelSliderEdit* m_pSidesEdit;
    CQelSliderEdit* m_pAngleEdit;
};
