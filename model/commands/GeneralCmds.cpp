/*
 * Supplies the reads and writes behind the position and shape style commands. Positions go through
 * MoveItemTo so that the outline follows the item, while the shape fields work on the element
 * owning the item.
 */
#include "model/commands/GeneralCmds.h"

#include "model/object/ItemGeometry.h"

void SOffsetXField::Write(CObjItem& item, const Value& x, int) {
    // The other coordinate is passed unchanged: writing X = 15 to an item at (10, 20) gives (15,
    // 20).
    MoveItemTo(item, x, item.m_nY);
}

void SOffsetYField::Write(CObjItem& item, const Value& y, int) {
    MoveItemTo(item, item.m_nX, y);
}

namespace {

CShapeElement* ShapeOf(const CObjItem& item) {
    // Null when the owner is not a shape element. Read and Write use the result unchecked, so
    // Applies must have returned true for the item first.
    return OwnerOf<CShapeElement>(item);
}

} // namespace

bool SShapeStyleField::Applies(const CObjItem& item, int) {
    return ShapeOf(item) != nullptr;
}

SShapeStyleField::Value SShapeStyleField::Read(const CObjItem& item, int) {
    return ShapeOf(item)->GetPathGear();
}

void SShapeStyleField::Write(CObjItem& item, const Value& outline, int) {
    ShapeOf(item)->SetPathGear(outline.get());
}

bool SShapeStyleScaleField::Applies(const CObjItem& item, int) {
    return ShapeOf(item) != nullptr;
}

SShapeStyleScaleField::Value SShapeStyleScaleField::Read(const CObjItem& item, int) {
    const CShapeElement* element = ShapeOf(item);
    return {element->GetPathGear(), {element->m_dScaleX, element->m_dScaleY}};
}

void SShapeStyleScaleField::Write(CObjItem& item, const Value& style, int) {
    CShapeElement* element = ShapeOf(item);
    // Outline and scale are written together, as Read captured them, so an outline is not left
    // with another one's scale.
    element->SetPathGear(style.outline.get());
    element->m_dScaleX = style.scale.x;
    element->m_dScaleY = style.scale.y;
}
