/*
 * Gives the dimension commands access to the values they edit, each through a test, a read and a
 * write. The test must have succeeded for an item before the other two run, since they use the
 * element, outline or coordinate without checking for null. For points, all three go through one
 * lookup that turns a selector into the address of a single coordinate.
 */
#include "model/commands/DimensionCmds.h"

#include "model/outline/CurvePathGear.h"
#include "model/outline/LinePathGear.h"

bool SElementScaleField::Applies(const CObjItem& item, int) {
    return ElementOf(item) != nullptr;
}

SElementScaleField::Value SElementScaleField::Read(const CObjItem& item, int) {
    const CElementBase* element = ElementOf(item);
    return {element->m_dScaleX, element->m_dScaleY};
}

void SElementScaleField::Write(CObjItem& item, const Value& scale, int) {
    CElementBase* element = ElementOf(item);
    element->m_dScaleX = scale.x;
    element->m_dScaleY = scale.y;
}

bool SShapeSizeField::Applies(const CObjItem& item, int) {
    return OwnerOf<CShapePathGear>(item) != nullptr;
}

SShapeSizeField::Value SShapeSizeField::Read(const CObjItem& item, int) {
    const CShapePathGear* box = OwnerOf<CShapePathGear>(item);
    return {box->m_dWidth, box->m_dHeight};
}

void SShapeSizeField::Write(CObjItem& item, const Value& size, int) {
    CShapePathGear* box = OwnerOf<CShapePathGear>(item);
    box->m_dWidth = size.x;
    box->m_dHeight = size.y;
}

bool SRotationField::Applies(const CObjItem& item, int) {
    return ElementOf(item) != nullptr;
}

SRotationField::Value SRotationField::Read(const CObjItem& item, int) {
    return ElementOf(item)->m_dRotation;
}

void SRotationField::Write(CObjItem& item, const Value& degrees, int) {
    ElementOf(item)->SetRotation(degrees);
}

namespace {

// The coordinate's field in the item's line or curve, or null.
template <int N> double* CoordinateIn(CPathGear* outline, int coord) {
    // The cast fails for a null outline or one with a different number of points. An outline of N
    // points accepts selectors 0 to 2N - 1; selector 5 means point 2, y, so it needs at least
    // three points.
    auto* points = dynamic_cast<TPointPathGear<N>*>(outline);
    if (!points || coord < 0 || coord >= 2 * N)
        return nullptr;
    SDoublePoint& point = points->m_points[size_t(coord / 2)];
    return coord % 2 == 0 ? &point.x : &point.y;
}

// Tries outlines of two, three and four points in turn; null means that the item has no such
// coordinate.
double* Coordinate(const CObjItem& item, int coord) {
    CElementBase* element = ElementOf(item);
    CPathGear* outline = element ? element->GetPathGear() : nullptr;
    if (double* field = CoordinateIn<2>(outline, coord))
        return field;
    if (double* field = CoordinateIn<3>(outline, coord))
        return field;
    return CoordinateIn<4>(outline, coord);
}

} // namespace

bool SPointField::Applies(const CObjItem& item, int coord) {
    return Coordinate(item, coord) != nullptr;
}

SPointField::Value SPointField::Read(const CObjItem& item, int coord) {
    return *Coordinate(item, coord);
}

void SPointField::Write(CObjItem& item, const Value& value, int coord) {
    *Coordinate(item, coord) = value;
}
