// CSymbolDimensionPage: the size page of symbols, texts and polygons: the scale as a percentage
// of the outline's natural size, limited to what gives 1 to 2000 pixels, and the rotation.
#pragma once

#include "properties/DimensionPage.h"

class CSymbolDimensionPage : public CDimensionPage {
    Q_OBJECT
public:
    explicit CSymbolDimensionPage(QWidget* parent);

    EDimensionPage PageClass() const override { return EDimensionPage::SymbolDimension; }
    // Keep Ratio, the percentage limits of the outline's natural size with the element's
    // scales, the rotation. A side under one pixel cannot be scaled: its edit is disabled.
    void UpdateFromGear(CDibObject* drawable, CPathGear* outline) override;
    // Percentages and rotation.
    LRESULT deliver(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // Keep Ratio checked, both percentages 100.
    void Reset();
    // Writes the percentages and Keep Ratio into a new object.
    void ApplyToObject(CDibObject* drawable) const;
    // The range and value of the width (horizontal) or height (vertical) percentage.
    void SetWidthLimits(int minimum, int maximum, int value);
    void SetHeightLimits(int minimum, int maximum, int value);
    // Both limits from a natural size (W x H, unscaled) and the scales.
    void SetNaturalSize(double width, double height, double scaleX, double scaleY);

private:
    void OnScaleChanged(int id);
};
