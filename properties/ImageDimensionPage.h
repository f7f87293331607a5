// CImageDimensionPage: the size page of image objects: the displayed width and height in
// pixels, kept in the image's proportion on request. The rotation is the select tool's.
#pragma once

#include "properties/DimensionPage.h"

class CImageDimensionPage : public CDimensionPage {
    Q_OBJECT
public:
    explicit CImageDimensionPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::ImageDimension; }
    // The image's pixel size times the element's scale, rounded; Keep Ratio.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    // Width and height only.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
