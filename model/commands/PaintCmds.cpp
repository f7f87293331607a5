/*
 * Reads and writes the banner border as one value spread over two objects: the stroke width lives
 * in the shape element, the box in its preset outline.
 */
#include "model/commands/PaintCmds.h"

#include "model/outline/ShapePathGear.h"

#include <algorithm>

namespace {

CShapePathGear* BoxOf(const CObjItem& item) {
    // Both owners must match; Read and Write rely on Applies having checked this.
    return OwnerOf<CShapeElement>(item) ? OwnerOf<CShapePathGear>(item) : nullptr;
}

} // namespace

bool SBannerBorderField::Applies(const CObjItem& item, int) {
    return BoxOf(item) != nullptr;
}

SBannerBorderField::Value SBannerBorderField::Read(const CObjItem& item, int) {
    const CShapePathGear* box = BoxOf(item);
    return {OwnerOf<CShapeElement>(item)->m_dStrokeWidth, box->m_dWidth, box->m_dHeight,
            box->m_dLeft, box->m_dTop};
}

void SBannerBorderField::Write(CObjItem& item, const Value& border, int) {
    CShapePathGear* box = BoxOf(item);
    box->m_dWidth = border.outlineWidth;
    box->m_dHeight = border.outlineHeight;
    box->m_dLeft = border.left;
    box->m_dTop = border.top;
    OwnerOf<CShapeElement>(item)->m_dStrokeWidth = border.width;
}

SBannerBorder CModifyBannerBorderWidthCmd::Fit(double width, int canvasWidth, int canvasHeight) {
    // Width 4 on a 100 x 50 canvas gives a 96 x 46 box at (2, 2). Width 60 would make the height
    // -10, so it becomes 1, while left and top stay 30.
    return {width, std::max(1.0, canvasWidth - width), std::max(1.0, canvasHeight - width),
            width / 2, width / 2};
}
